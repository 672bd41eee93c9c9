package com.adapter;

import java.awt.Dimension;
import java.awt.Font;
import java.awt.FontMetrics;
import java.awt.Graphics;
import java.awt.Graphics2D;
import java.awt.RenderingHints;
import java.awt.event.MouseAdapter;
import java.awt.event.MouseEvent;
import java.awt.event.MouseWheelEvent;
import java.util.ArrayList;
import java.util.List;
import javax.swing.JComponent;

/**
 * A column of a picker that turns like a wheel: the entry in its middle band is the chosen one. The mouse wheel turns
 * it by one entry, a drag by as many as it moves, and a click brings the entry clicked into the middle.
 */
final class Wheel<T> extends JComponent {
    private static final int ROW_HEIGHT = 112;
    static final int VISIBLE_ROWS = 5;
    private static final int TEXT_SIZE = 32;
    private static final int MARGIN = 12;
    /** Below this share of a row, a drag is still a click. */
    private static final double CLICK_TRAVEL = 0.25;

    private final String format;
    private final List<Runnable> listeners = new ArrayList<>();
    private List<T> entries = List.of();
    private int chosen = -1;
    private int visibleRows = VISIBLE_ROWS;
    /** How far a drag has turned the wheel past the chosen entry, in pixels; positive towards later entries. */
    private int turned;
    private int pressedAt;
    private boolean dragged;

    Wheel(String format) {
        this.format = format;
        // The picker draws the middle band across all its wheels.
        setOpaque(false);
        setFocusable(false);
        MouseAdapter mouse = new MouseAdapter() {
            @Override
            public void mousePressed(MouseEvent event) {
                pressedAt = event.getY();
                dragged = false;
            }

            @Override
            public void mouseDragged(MouseEvent event) {
                int row = row();
                turned = Math.max(
                        -chosen * row, Math.min(pressedAt - event.getY(), (entries.size() - 1 - chosen) * row));
                dragged |= Math.abs(turned) > CLICK_TRAVEL * row;
                repaint();
            }

            @Override
            public void mouseReleased(MouseEvent event) {
                int target = chosen
                        + (dragged ? (int) Math.round(turned / (double) row())
                                   : Math.floorDiv(event.getY() - middleTop(), row()));
                turned = 0;
                // A click beyond the ends falls on no entry.
                if (target >= 0 && target < entries.size()) choose(target);
                repaint();
            }

            @Override
            public void mouseWheelMoved(MouseWheelEvent event) {
                choose(chosen + event.getWheelRotation());
            }
        };
        addMouseListener(mouse);
        addMouseMotionListener(mouse);
        addMouseWheelListener(mouse);
    }

    /** Replaces the entries; a position out of range is clamped. */
    void setEntries(List<T> entries, int position) {
        this.entries = List.copyOf(entries);
        chosen = -1;
        choose(position);
        repaint();
    }

    boolean isEmpty() {
        return chosen < 0;
    }

    /** Negative when there is no entry. */
    int chosenIndex() {
        return chosen;
    }

    T chosenValue() {
        return chosen < 0 ? null : entries.get(chosen);
    }

    /** An odd number, so that the middle band is a row. */
    void setVisibleRows(int rows) {
        visibleRows = rows;
        revalidate();
    }

    /** Runs whenever another entry is chosen. */
    void onChange(Runnable listener) {
        listeners.add(listener);
    }

    @Override
    public Dimension getPreferredSize() {
        return new Dimension(1, row() * visibleRows);
    }

    @Override
    protected void paintComponent(Graphics graphics) {
        Graphics2D g = (Graphics2D) graphics.create();
        g.setRenderingHint(RenderingHints.KEY_TEXT_ANTIALIASING, RenderingHints.VALUE_TEXT_ANTIALIAS_ON);
        int row = row();
        int middleTop = middleTop();

        int nearest = chosen + (int) Math.round(turned / (double) row);
        for (int i = 0; i < entries.size(); i++) {
            int top = middleTop + (i - chosen) * row - turned;
            if (top + row < 0 || top > getHeight()) continue;
            g.setColor(i == nearest ? Look.TEXT : Look.SECONDARY);
            drawCentred(g, format.formatted(entries.get(i)), top, i == nearest);
        }
        g.dispose();
    }

    /** Shrinks a text that would not fit its column. */
    private void drawCentred(Graphics2D g, String text, int top, boolean bold) {
        Look look = Look.current();
        Font font = look.font(TEXT_SIZE, bold);
        int room = getWidth() - 2 * look.pixels(MARGIN);
        int width = g.getFontMetrics(font).stringWidth(text);
        if (width > room && room > 0) font = font.deriveFont(font.getSize2D() * room / width);
        g.setFont(font);
        FontMetrics metrics = g.getFontMetrics();
        int baseline = top + (row() - metrics.getHeight()) / 2 + metrics.getAscent();
        g.drawString(text, (getWidth() - metrics.stringWidth(text)) / 2, baseline);
    }

    /** Chooses the entry at a position, clamped. */
    void choose(int position) {
        int before = chosen;
        chosen = entries.isEmpty() ? -1 : Math.max(0, Math.min(position, entries.size() - 1));
        repaint();
        if (chosen != before && chosen >= 0) listeners.forEach(Runnable::run);
    }

    private int middleTop() {
        return middleTop(getHeight());
    }

    /** Where the middle band of wheels this high begins. */
    static int middleTop(int height) {
        return (height - row()) / 2;
    }

    static int row() {
        return Look.current().pixels(ROW_HEIGHT);
    }
}
