package com.adapter;

import java.awt.Color;
import java.awt.Graphics;
import java.awt.GridBagConstraints;
import java.awt.GridBagLayout;
import java.util.List;
import java.util.function.Supplier;
import javax.swing.JLabel;
import javax.swing.JPanel;

/** The body of a picker: wheels side by side, where a choice in one may change the entries of those to its right. */
final class Columns extends JPanel {
    private static final int LINK_SIZE = 32;
    private static final int LINK_MARGIN = 8;

    private Wheel<?> last;

    Columns() {
        super(new GridBagLayout());
        setBackground(Color.WHITE);
    }

    /** Adds a column that shows its entries as their texts. A position out of range is clamped. */
    <T> Wheel<T> addColumn(Supplier<List<T>> entries, int position) {
        return addColumn("%s", entries, position);
    }

    /** Adds a column that shows its entries through a format. The columns share the width equally. */
    <T> Wheel<T> addColumn(String format, Supplier<List<T>> entries, int position) {
        Wheel<T> wheel = new Wheel<>(format);
        wheel.setEntries(entries.get(), position);
        if (last != null) last.onChange(() -> wheel.setEntries(entries.get(), wheel.chosenIndex()));
        last = wheel;
        add(wheel, constraints(1));
        return wheel;
    }

    /** Adds a text between two columns. */
    void addLink(String text) {
        Look look = Look.current();
        JLabel link = new JLabel(text);
        link.putClientProperty("html.disable", true);
        link.setFont(look.font(LINK_SIZE, false));
        link.setForeground(Look.TEXT);
        GridBagConstraints place = constraints(0);
        place.insets.left = place.insets.right = look.pixels(LINK_MARGIN);
        add(link, place);
    }

    @Override
    protected void paintComponent(Graphics graphics) {
        super.paintComponent(graphics);
        int top = Wheel.middleTop(getHeight());
        graphics.setColor(Look.RULE);
        graphics.fillRect(0, top, getWidth(), 1);
        graphics.fillRect(0, top + Wheel.row() - 1, getWidth(), 1);
    }

    private static GridBagConstraints constraints(double weight) {
        GridBagConstraints place = new GridBagConstraints();
        place.gridy = 0;
        place.weightx = weight;
        place.fill = GridBagConstraints.BOTH;
        return place;
    }
}
