package com.adapter;

import java.awt.BorderLayout;
import java.awt.Color;
import java.awt.Component;
import java.awt.Container;
import java.awt.Graphics2D;
import java.awt.Image;
import java.awt.Rectangle;
import java.awt.event.WindowAdapter;
import java.awt.event.WindowEvent;
import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import java.io.UncheckedIOException;
import java.nio.file.Files;
import java.util.Arrays;
import java.util.Optional;
import java.util.concurrent.atomic.AtomicBoolean;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import javax.imageio.ImageIO;
import javax.swing.BorderFactory;
import javax.swing.JFileChooser;
import javax.swing.JPanel;
import javax.swing.JTextField;
import javax.swing.filechooser.FileNameExtensionFilter;

/** Stands in for the camera and the album: the user chooses a picture file, and the app gets a JPEG of it. */
final class Photos {
    private static final double MAX_WIDTH = 750;
    private static final double MAX_HEIGHT = 1334;
    /** A path in the home folder, or an absolute one. */
    private static final Pattern PICTURES_ENTRY = Pattern.compile("XDG_PICTURES_DIR=\"(\\$HOME/?|/)([^\"]*)\"");

    /** Of the chooser's height, over the app's screen. */
    private static final double CHOOSER_SHARE = 0.7;

    private final File writableFolder;
    private final File samplePhotos;
    private File lastFolder;

    /** `samplePhotos` is where the chooser opens when the user has no pictures folder. */
    Photos(File writableFolder, File samplePhotos) {
        this.writableFolder = writableFolder;
        this.samplePhotos = samplePhotos;
    }

    void chooseAvatar(String fileName) {
        choose("选择头像", fileName).ifPresent(path -> JavaBridge.send(ToNative.UPLOAD_AVATAR, path));
    }

    void choosePhoto(int photoId) {
        choose("选择照片", "photo_" + photoId + ".jpg")
                .ifPresent(path -> JavaBridge.sendMessageToNative(ToNative.PHOTO_PATH, photoId, path));
    }

    /**
     * The folder of the user's pictures as the desktop's list of the user's folders names it, or `otherwise` when it
     * names none that exists. `configFolder` holds that list, user-dirs.dirs.
     */
    static File picturesFolder(File home, File configFolder, File otherwise) {
        try {
            for (String line : Files.readAllLines(new File(configFolder, "user-dirs.dirs").toPath())) {
                Matcher entry = PICTURES_ENTRY.matcher(line.strip());
                if (!entry.matches()) continue;
                File folder =
                        entry.group(1).equals("/") ? new File("/" + entry.group(2)) : new File(home, entry.group(2));
                if (folder.isDirectory()) return folder;
            }
        } catch (IOException | UncheckedIOException unreadable) {
            // As when the list is missing.
        }
        return otherwise;
    }

    private File picturesFolder() {
        File home = new File(System.getProperty("user.home"));
        String config = System.getenv("XDG_CONFIG_HOME");
        File configFolder = config == null || config.isEmpty() ? new File(home, ".config") : new File(config);
        return picturesFolder(home, configFolder, samplePhotos.isDirectory() ? samplePhotos : home);
    }

    private Optional<String> choose(String title, String fileName) {
        JFileChooser chooser = new JFileChooser(lastFolder != null ? lastFolder : picturesFolder());
        chooser.setAcceptAllFileFilterUsed(false);
        chooser.setFileFilter(new FileNameExtensionFilter("图片", ImageIO.getReaderFileSuffixes()));
        if (!show(title, chooser)) return Optional.empty();
        lastFolder = chooser.getCurrentDirectory();

        File target = new File(writableFolder, new File(fileName).getName());
        if (saveAsJpeg(chooser.getSelectedFile(), target)) return Optional.of(target.getPath());
        Dialogs.tell("无法使用这张图片，请换一张。");
        return Optional.empty();
    }

    /**
     * As a phone's album, over the dimmed app, which cannot be used until the chooser closes. Whether a file was
     * chosen.
     */
    private static boolean show(String title, JFileChooser chooser) {
        Rectangle screen = Look.current().screen;
        int height = Math.max(
                Math.min(chooser.getPreferredSize().height, screen.height), (int) (CHOOSER_SHARE * screen.height));
        Rectangle place = new Rectangle(screen.x, screen.y + (screen.height - height) / 2, screen.width, height);
        JPanel content = new JPanel(new BorderLayout());
        content.setBorder(BorderFactory.createLineBorder(Look.RULE));
        content.add(Dialogs.titleBar(title), BorderLayout.NORTH);
        content.add(chooser);
        AtomicBoolean chosen = new AtomicBoolean();
        Dialogs.showModal(title, content, place, dialog -> {
            chooser.addActionListener(event -> {
                chosen.set(JFileChooser.APPROVE_SELECTION.equals(event.getActionCommand()));
                dialog.dispose();
            });
            // So that a name can be typed at once.
            dialog.addWindowListener(new WindowAdapter() {
                @Override
                public void windowOpened(WindowEvent event) {
                    nameField(chooser).ifPresent(JTextField::requestFocusInWindow);
                }
            });
        });
        return chosen.get() && chooser.getSelectedFile() != null;
    }

    private static Optional<JTextField> nameField(Component part) {
        if (part instanceof JTextField field) return Optional.of(field);
        Component[] children = part instanceof Container container ? container.getComponents() : new Component[0];
        return Arrays.stream(children).map(Photos::nameField).flatMap(Optional::stream).findFirst();
    }

    static boolean saveAsJpeg(File source, File target) {
        try {
            BufferedImage picture = ImageIO.read(source);
            return picture != null && PrivateFiles.writePicture(fitted(picture), "jpg", target);
        } catch (IOException error) {
            return false;
        }
    }

    /** No larger than the screen, and on white where it was transparent. */
    private static BufferedImage fitted(BufferedImage picture) {
        double scale = Math.min(1, Math.min(MAX_WIDTH / picture.getWidth(), MAX_HEIGHT / picture.getHeight()));
        int width = (int) Math.max(1, Math.round(picture.getWidth() * scale));
        int height = (int) Math.max(1, Math.round(picture.getHeight() * scale));
        BufferedImage result = new BufferedImage(width, height, BufferedImage.TYPE_INT_RGB);
        Graphics2D canvas = result.createGraphics();
        canvas.drawImage(picture.getScaledInstance(width, height, Image.SCALE_SMOOTH), 0, 0, Color.WHITE, null);
        canvas.dispose();
        return result;
    }
}
