package com.adapter;

import android.content.Context;
import com.zr.lib.ZRHelper;
import java.io.File;
import java.nio.charset.StandardCharsets;
import java.util.concurrent.atomic.AtomicBoolean;

/** The door between the library and the Java part: numbered messages both ways, and a few calls that answer at once. */
public final class JavaBridge {
    private static final AtomicBoolean launched = new AtomicBoolean();
    private static Context context;
    private static Device device;

    private JavaBridge() {}

    /** Loads the library. The paths are in UTF-8. A driven app gets no pickers and no straps. */
    public static void start(byte[] library, byte[] writableFolder, byte[] assetFolder, boolean driven) {
        context = new Context(text(writableFolder), text(assetFolder));
        device = driven ? new DrivenDevice()
                        : new DesktopDevice(context.getFilesDir(), new File(text(assetFolder), "photos"));
        System.load(text(library));
    }

    public static boolean sendMessageFromNative(int action, int code, String[] pairs) {
        if (action == FromNative.APP_LAUNCHED && !launched.getAndSet(true)) {
            // Not earlier: the library can take the context only once its launch has given it the VM.
            ZRHelper.init(context);
            send(ToNative.START, "");
        }
        return device.handle(new Message(action, code, Message.toMap(pairs)));
    }

    /** The path of a PNG with the QR code of the "qrcode" value, or an empty text. */
    public static String generateQRCode(String[] pairs) {
        return QrCodes.save(Message.toMap(pairs).getOrDefault("qrcode", ""), context.getFilesDir());
    }

    /** Takes pairs of id and name; gives the ids in order of pronunciation, each with its index letter, as JSON. */
    public static String sortUserList(String[] pairs) {
        return NameSorter.sort(Message.toMap(pairs));
    }

    public static int getSystemTimeStamp() {
        return (int) device.epochSeconds();
    }

    public static String getAppVersion() {
        return ZRHelper.getZRAppVersion();
    }

    public static boolean isTraditionalChinese() {
        return false;
    }

    /** The back key of the launcher or the driver. */
    static void pressBackKey() {
        if (!device.takeBackKey()) send(ToNative.BACK_KEY, "");
    }

    /** A click on the launcher's window, or its focus, while a dialog holds it. */
    static void bringDialogsForward() {
        device.bringDialogsForward();
    }

    /** Sends a message on behalf of the launcher or the driver; the data is in UTF-8. */
    static void relay(int action, int code, byte[] data) {
        sendMessageToNative(action, code, text(data));
    }

    static void send(int action, String data) {
        sendMessageToNative(action, 0, data);
    }

    /** May be called on any thread; the library handles the message later, on its own. */
    static native void sendMessageToNative(int action, int code, String data);

    private static String text(byte[] utf8) {
        return new String(utf8, StandardCharsets.UTF_8);
    }
}
