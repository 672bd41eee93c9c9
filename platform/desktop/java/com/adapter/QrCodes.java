package com.adapter;

import com.google.zxing.BarcodeFormat;
import com.google.zxing.EncodeHintType;
import com.google.zxing.WriterException;
import com.google.zxing.common.BitMatrix;
import com.google.zxing.qrcode.QRCodeWriter;
import java.awt.image.BufferedImage;
import java.io.File;
import java.util.Map;

/** Draws QR codes. */
final class QrCodes {
    private static final String PREFIX = "qrcode_";
    private static final int SIDE = 480;

    private QrCodes() {}

    /** Saves the code as a PNG in place of the one before; gives its path, or an empty text on failure. */
    static String save(String text, File folder) {
        File[] earlier = folder.listFiles((parent, name) -> name.startsWith(PREFIX));
        if (text.isEmpty() || earlier == null) return "";
        for (File file : earlier) file.delete();

        // A new name each time, because the app caches pictures by their path.
        File file = new File(folder, PREFIX + Long.toHexString(System.nanoTime()) + ".png");
        try {
            return PrivateFiles.writePicture(draw(text), "png", file) ? file.getPath() : "";
        } catch (WriterException error) {
            System.err.println("No QR code: " + error);
            return "";
        }
    }

    private static BufferedImage draw(String text) throws WriterException {
        BitMatrix code = new QRCodeWriter().encode(text, BarcodeFormat.QR_CODE, SIDE, SIDE,
                Map.of(EncodeHintType.CHARACTER_SET, "UTF-8", EncodeHintType.MARGIN, 2));
        BufferedImage picture = new BufferedImage(code.getWidth(), code.getHeight(), BufferedImage.TYPE_INT_RGB);
        for (int y = 0; y < code.getHeight(); y++) {
            for (int x = 0; x < code.getWidth(); x++) picture.setRGB(x, y, code.get(x, y) ? 0x000000 : 0xffffff);
        }
        return picture;
    }
}
