package com.adapter;

import java.awt.AWTException;
import java.awt.BorderLayout;
import java.awt.Color;
import java.awt.Component;
import java.awt.Container;
import java.awt.Dialog;
import java.awt.Dimension;
import java.awt.Font;
import java.awt.Graphics2D;
import java.awt.GridLayout;
import java.awt.Rectangle;
import java.awt.Robot;
import java.awt.Window;
import java.awt.event.KeyEvent;
import java.awt.image.BufferedImage;
import java.util.ArrayDeque;
import java.util.Arrays;
import java.util.Collections;
import java.util.Deque;
import java.util.Locale;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.function.Consumer;
import java.util.stream.Stream;
import javax.swing.BorderFactory;
import javax.swing.ImageIcon;
import javax.swing.JButton;
import javax.swing.JComponent;
import javax.swing.JDialog;
import javax.swing.JLabel;
import javax.swing.JPanel;
import javax.swing.JTextArea;
import javax.swing.JWindow;
import javax.swing.KeyStroke;
import javax.swing.UIManager;
import javax.swing.plaf.FontUIResource;
import javax.swing.plaf.basic.BasicButtonUI;

/**
 * Modal dialogs that look like the app's own: a picker is a sheet across the bottom of the app's screen, a message a
 * box in its middle. Sizes are in the app's points. For Swing's thread only.
 */
final class Dialogs {
    static final int CANCELLED = -1;

    private static final int BAR_HEIGHT = 96;
    private static final int TITLE_SIZE = 32;
    private static final int BUTTON_HEIGHT = 88;
    private static final int BUTTON_SIZE = 32;
    private static final int GAP = 24;
    private static final int BOX_WIDTH = 600;
    private static final int BOX_PADDING = 40;
    private static final int BOX_TITLE_SIZE = 36;
    private static final int MESSAGE_SIZE = 30;
    private static final int SWING_FONT_SIZE = 15;

    private static boolean lookApplied;
    /** The dialogs open now, the last one shown first. */
    private static final Deque<Shown> open = new ArrayDeque<>();

    /** A dialog and the picture that dims the app behind it; null when the screen could not be read. */
    private record Shown(JDialog dialog, JWindow dimmer) {}

    private Dialogs() {}

    /** Gives all of Swing, its file chooser included, Chinese texts and a font that has them. */
    static void applyLook() {
        if (lookApplied) return;
        lookApplied = true;
        System.setProperty("awt.useSystemAAFontSettings", "on");
        JComponent.setDefaultLocale(Locale.SIMPLIFIED_CHINESE);
        UIManager.getDefaults().setDefaultLocale(Locale.SIMPLIFIED_CHINESE);
        FontUIResource font = new FontUIResource(Look.FONT, Font.PLAIN, SWING_FONT_SIZE);
        for (Object key : Collections.list(UIManager.getDefaults().keys())) {
            if (key.toString().toLowerCase(Locale.ROOT).endsWith("font")) UIManager.put(key, font);
        }
    }

    static void tell(String message) {
        box("提示", message, "知道了");
    }

    static boolean ask(String question, String yes) {
        return box("提示", question, "取消", yes) != CANCELLED;
    }

    /**
     * Shows the content of a picker above a cancel button and the given ones; gives the position of the one pressed
     * among those.
     */
    static int choose(String title, JComponent content, String... confirmations) {
        Look look = Look.current();
        JPanel sheet = new JPanel(new BorderLayout());
        sheet.setBackground(Color.WHITE);
        sheet.add(titleBar(title), BorderLayout.NORTH);
        sheet.add(content);
        Buttons buttons = new Buttons("取消", confirmations);
        buttons.panel.setBorder(
                BorderFactory.createCompoundBorder(BorderFactory.createMatteBorder(1, 0, 0, 0, Look.RULE),
                        BorderFactory.createEmptyBorder(
                                look.pixels(GAP), look.pixels(GAP), look.pixels(GAP), look.pixels(GAP))));
        sheet.add(buttons.panel, BorderLayout.SOUTH);

        Rectangle screen = look.screen;
        // The app's screen turned on its side is too low for all the rows.
        for (int rows = Wheel.VISIBLE_ROWS - 2; rows > 0 && sheet.getPreferredSize().height > screen.height;
                rows -= 2) {
            int shown = rows;
            wheelsIn(content).forEach(wheel -> wheel.setVisibleRows(shown));
        }
        int height = sheet.getPreferredSize().height;
        int top = Math.max(screen.y, screen.y + screen.height - height);
        return show(title, sheet, buttons, new Rectangle(screen.x, top, screen.width, height));
    }

    /** A message with its title above a row of buttons, the first of which dismisses it. */
    private static int box(String title, String message, String dismissal, String... confirmations) {
        Look look = Look.current();
        int padding = look.pixels(BOX_PADDING);
        int width = Math.min(look.pixels(BOX_WIDTH), look.screen.width);

        JLabel heading = new JLabel(title, JLabel.CENTER);
        heading.putClientProperty("html.disable", true);
        heading.setFont(look.font(BOX_TITLE_SIZE, true));
        heading.setForeground(Look.TEXT);
        JPanel text = new JPanel(new BorderLayout());
        text.setBackground(Color.WHITE);
        text.setBorder(BorderFactory.createEmptyBorder(look.pixels(GAP), 0, padding, 0));
        text.add(paragraph(message, look.font(MESSAGE_SIZE, false), width - 2 * padding));
        Buttons buttons = new Buttons(dismissal, confirmations);

        JPanel box = new JPanel(new BorderLayout());
        box.setBackground(Color.WHITE);
        box.setBorder(BorderFactory.createCompoundBorder(BorderFactory.createLineBorder(Look.RULE),
                BorderFactory.createEmptyBorder(padding, padding, padding, padding)));
        box.add(heading, BorderLayout.NORTH);
        box.add(text);
        box.add(buttons.panel, BorderLayout.SOUTH);
        box.setPreferredSize(new Dimension(width, box.getPreferredSize().height));

        Rectangle screen = look.screen;
        int height = box.getPreferredSize().height;
        Rectangle place = new Rectangle(
                screen.x + (screen.width - width) / 2, screen.y + (screen.height - height) / 2, width, height);
        return show(title, box, buttons, place);
    }

    /** A row of buttons of equal width: the dismissal, then the confirmations. */
    private static final class Buttons {
        final JPanel panel;
        final JButton dismissal;
        final JButton[] confirmations;

        Buttons(String dismissalTitle, String... confirmationTitles) {
            Look look = Look.current();
            panel = new JPanel(new GridLayout(1, 0, look.pixels(GAP), 0));
            panel.setBackground(Color.WHITE);
            dismissal = button(dismissalTitle, confirmationTitles.length == 0);
            panel.add(dismissal);
            confirmations = new JButton[confirmationTitles.length];
            for (int i = 0; i < confirmations.length; i++) {
                confirmations[i] = button(confirmationTitles[i], true);
                panel.add(confirmations[i]);
            }
        }

        /** The first confirmation, or the dismissal when there is none. */
        JButton defaultButton() {
            return confirmations.length > 0 ? confirmations[0] : dismissal;
        }
    }

    private static int show(String title, JComponent content, Buttons buttons, Rectangle place) {
        AtomicInteger pressed = new AtomicInteger(CANCELLED);
        showModal(title, content, place, dialog -> {
            buttons.dismissal.addActionListener(event -> dialog.dispose());
            for (int i = 0; i < buttons.confirmations.length; i++) {
                int position = i;
                buttons.confirmations[i].addActionListener(event -> {
                    pressed.set(position);
                    dialog.dispose();
                });
            }
            dialog.getRootPane().setDefaultButton(buttons.defaultButton());
        });
        return pressed.get();
    }

    /**
     * Shows the content at its place over the dimmed app, and returns once the dialog is gone. `wire` connects the
     * content's buttons to the dialog; Escape and the back key close it as its cancel button does.
     */
    static void showModal(String title, JComponent content, Rectangle place, Consumer<JDialog> wire) {
        JDialog dialog = new JDialog((Window) null, title, Dialog.ModalityType.APPLICATION_MODAL);
        dialog.setUndecorated(true);
        dialog.setContentPane(content);
        wire.accept(dialog);
        dialog.getRootPane().registerKeyboardAction(event
                -> dialog.dispose(),
                KeyStroke.getKeyStroke(KeyEvent.VK_ESCAPE, 0), JComponent.WHEN_IN_FOCUSED_WINDOW);
        dialog.setDefaultCloseOperation(JDialog.DISPOSE_ON_CLOSE);
        // The app's window is not Swing's, so it cannot own the dialog and would cover it.
        dialog.setAlwaysOnTop(true);
        dialog.setBounds(place);
        // Blocked by the dialog, the dimmer takes no tap and does not rise above it; it goes with the dialog.
        Shown shown = new Shown(dialog, dim(Look.current().window));
        open.push(shown);
        try {
            dialog.setVisible(true);
        } finally {
            open.remove(shown);
            if (shown.dimmer() != null) shown.dimmer().dispose();
        }
    }

    /** Closes the dialog on top, as its cancel button would; false when none is open. */
    static boolean cancelTop() {
        Shown top = open.peek();
        if (top != null) top.dialog().dispose();
        return top != null;
    }

    /**
     * Lays the open dialogs, each over its dimmer, above the app's window again, which a click may have raised where
     * no window manager keeps them on top; the one on top takes the focus.
     */
    static void bringForward() {
        open.descendingIterator().forEachRemaining(shown -> {
            if (shown.dimmer() != null) shown.dimmer().toFront();
            shown.dialog().toFront();
        });
        if (!open.isEmpty()) open.peek().dialog().requestFocus();
    }

    /**
     * Covers the app's window with a picture of it under the dimming colour, as a phone dims what lies behind a dialog.
     * A picture, for a window without a compositor cannot be translucent. Null when the screen cannot be read.
     */
    private static JWindow dim(Rectangle screen) {
        BufferedImage picture;
        try {
            picture = new Robot().createScreenCapture(screen);
        } catch (AWTException | SecurityException unreadable) {
            return null;
        }
        Graphics2D canvas = picture.createGraphics();
        canvas.setColor(Look.DIM);
        canvas.fillRect(0, 0, picture.getWidth(), picture.getHeight());
        canvas.dispose();

        JWindow dimmer = new JWindow();
        // Its name on the display, by which a test tells it from the dialog.
        dimmer.setName("dimmed");
        dimmer.setContentPane(new JLabel(new ImageIcon(picture)));
        dimmer.setFocusableWindowState(false);
        dimmer.setAlwaysOnTop(true);
        dimmer.setBounds(screen);
        dimmer.setVisible(true);
        return dimmer;
    }

    private static Stream<Wheel<?>> wheelsIn(Component part) {
        if (part instanceof Wheel<?> wheel) return Stream.of(wheel);
        Component[] children = part instanceof Container container ? container.getComponents() : new Component[0];
        return Arrays.stream(children).flatMap(Dialogs::wheelsIn);
    }

    // Not a label, which would take a message from the server that starts with <html> as markup.
    private static JComponent paragraph(String text, Font font, int width) {
        JTextArea area = new JTextArea(text);
        area.setFont(font);
        area.setLineWrap(true);
        area.setWrapStyleWord(true);
        area.setEditable(false);
        area.setFocusable(false);
        area.setForeground(Look.TEXT);
        area.setBackground(Color.WHITE);
        area.setSize(width, Short.MAX_VALUE);
        area.setPreferredSize(new Dimension(width, area.getPreferredSize().height));
        return area;
    }

    static JComponent titleBar(String title) {
        Look look = Look.current();
        JLabel bar = new JLabel(title, JLabel.CENTER);
        bar.putClientProperty("html.disable", true);
        bar.setOpaque(true);
        bar.setBackground(Look.BAR);
        bar.setForeground(Color.WHITE);
        bar.setFont(look.font(TITLE_SIZE, true));
        bar.setPreferredSize(new Dimension(1, look.pixels(BAR_HEIGHT)));
        return bar;
    }

    private static JButton button(String title, boolean prominent) {
        Look look = Look.current();
        JButton button = new JButton(title);
        button.setUI(new BasicButtonUI());
        button.setFont(look.font(BUTTON_SIZE, true));
        button.setBackground(prominent ? Look.ACCENT : Look.GROUND);
        button.setForeground(prominent ? Color.WHITE : Look.TEXT);
        button.setBorder(BorderFactory.createEmptyBorder());
        button.setFocusPainted(false);
        button.setPreferredSize(new Dimension(1, look.pixels(BUTTON_HEIGHT)));
        return button;
    }
}
