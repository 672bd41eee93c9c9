package com.adapter;

import java.awt.Color;
import java.awt.Font;
import java.awt.GraphicsEnvironment;
import java.awt.Rectangle;

/** The app's colours and font, and its measures in points scaled to where the app's screen shows. */
final class Look {
    static final Color ACCENT = new Color(30, 207, 131);
    static final Color TEXT = new Color(66, 76, 96);
    static final Color SECONDARY = new Color(116, 132, 164);
    static final Color RULE = new Color(216, 222, 229);
    static final Color BAR = new Color(32, 38, 53);
    static final Color GROUND = new Color(238, 241, 245);
    /** Over the app's screen behind a dialog or a sheet. */
    static final Color DIM = new Color(44, 51, 69, 100);
    static final String FONT = "Noto Sans CJK SC";

    /** The app's screen is this many points across, upright, and 1334 high. */
    private static final int POINTS_ACROSS = 750;
    private static final int POINTS_HIGH = 1334;
    /** The share of the display that the app's window takes when it opens. */
    private static final double DISPLAY_SHARE = 0.92;

    private static Look current;

    /** On the display, in pixels: the app's screen, and the whole window that shows it. */
    final Rectangle screen;
    final Rectangle window;
    private final double pixelsPerPoint;

    private Look(Rectangle screen, Rectangle window) {
        this.screen = screen;
        this.window = window;
        pixelsPerPoint = Math.min(screen.width, screen.height) / (double) POINTS_ACROSS;
    }

    /** The look of the dialogs shown from now on, as the app's window is placed now. */
    static void remeasure() {
        current = measure();
    }

    static Look current() {
        if (current == null) remeasure();
        return current;
    }

    int pixels(double points) {
        return (int) Math.round(points * pixelsPerPoint);
    }

    Font font(double points, boolean bold) {
        return new Font(FONT, bold ? Font.BOLD : Font.PLAIN, pixels(points));
    }

    private static Look measure() {
        try {
            int[] place = screenOnDisplay();
            if (place[2] > 0 && place[3] > 0) {
                return new Look(new Rectangle(place[0], place[1], place[2], place[3]),
                        new Rectangle(place[4], place[5], place[6], place[7]));
            }
        } catch (UnsatisfiedLinkError noWindow) {
            // Without the launcher's window, as large as it would open.
        }
        Rectangle display = GraphicsEnvironment.getLocalGraphicsEnvironment().getMaximumWindowBounds();
        int height = (int) (DISPLAY_SHARE * Math.min(display.height, display.width * POINTS_HIGH / POINTS_ACROSS));
        int width = height * POINTS_ACROSS / POINTS_HIGH;
        Rectangle screen = new Rectangle(
                display.x + (display.width - width) / 2, display.y + (display.height - height) / 2, width, height);
        return new Look(screen, screen);
    }

    /** The app's screen, then the whole window, each as left, top, width and height. Registered by the launcher. */
    private static native int[] screenOnDisplay();
}
