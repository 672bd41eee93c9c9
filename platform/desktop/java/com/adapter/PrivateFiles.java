package com.adapter;

import java.awt.image.RenderedImage;
import java.io.File;
import java.io.IOException;
import java.io.RandomAccessFile;
import java.nio.file.FileAlreadyExistsException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.nio.file.attribute.FileAttribute;
import java.nio.file.attribute.PosixFilePermission;
import java.nio.file.attribute.PosixFilePermissions;
import java.security.SecureRandom;
import java.util.Set;
import javax.imageio.ImageIO;
import javax.imageio.stream.FileImageOutputStream;
import javax.imageio.stream.ImageOutputStream;

/**
 * Writes pictures into the app's folder as the core writes its files there: for the user alone, since body photos are
 * among them, and in place of the earlier file only once whole.
 */
final class PrivateFiles {
    private static final FileAttribute<Set<PosixFilePermission>> USER_ALONE =
            PosixFilePermissions.asFileAttribute(PosixFilePermissions.fromString("rw-------"));
    /** The core's mark of a part file, which its start removes when a kill left one behind. */
    private static final String PART_MARK = ".part.";
    private static final String LETTERS = "abcdefghijklmnopqrstuvwxyz0123456789";
    private static final int LETTER_COUNT = 8;
    private static final int ATTEMPTS = 100;
    private static final SecureRandom RANDOM = new SecureRandom();

    private PrivateFiles() {}

    /** Whether the picture is now at `target` in that format. */
    static boolean writePicture(RenderedImage picture, String format, File target) {
        Path part = null;
        try {
            part = newPart(target.toPath());
            // Into the open file, for ImageIO would make a file given by name anew, readable by all.
            try (RandomAccessFile file = new RandomAccessFile(part.toFile(), "rw");
                    ImageOutputStream stream = new FileImageOutputStream(file)) {
                if (!ImageIO.write(picture, format, stream)) return false;
                stream.flush();
                file.getFD().sync();
            }
            Files.move(part, target.toPath(), StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
            return true;
        } catch (IOException error) {
            return false;
        } finally {
            if (part != null) part.toFile().delete();
        }
    }

    private static Path newPart(Path target) throws IOException {
        for (int attempt = 1;; attempt++) {
            StringBuilder name = new StringBuilder(target.getFileName() + PART_MARK);
            for (int i = 0; i < LETTER_COUNT; i++) name.append(LETTERS.charAt(RANDOM.nextInt(LETTERS.length())));
            try {
                return Files.createFile(target.resolveSibling(name.toString()), USER_ALONE);
            } catch (FileAlreadyExistsException taken) {
                if (attempt == ATTEMPTS) throw taken;
            }
        }
    }
}
