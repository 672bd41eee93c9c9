package com.adapter;

import java.awt.Color;
import java.awt.Dimension;
import java.awt.EventQueue;
import java.awt.Rectangle;
import java.util.ArrayList;
import java.util.List;
import java.util.Vector;
import java.util.function.Supplier;
import javax.swing.BorderFactory;
import javax.swing.BoxLayout;
import javax.swing.DefaultListCellRenderer;
import javax.swing.JLabel;
import javax.swing.JList;
import javax.swing.JPanel;
import javax.swing.JScrollPane;
import javax.swing.ListSelectionModel;

/** The body of a picker: lists side by side, where a choice in one may change the entries of those to its right. */
final class Columns extends JPanel {
    private static final int ROW_HEIGHT = 36;
    private static final int VISIBLE_ROWS = 7;

    private final List<Runnable> refills = new ArrayList<>();

    Columns() {
        setLayout(new BoxLayout(this, BoxLayout.X_AXIS));
    }

    /** Adds a column that shows its entries as their texts. A position out of range is clamped. */
    <T> JList<T> addColumn(int width, Supplier<List<T>> entries, int position) {
        return addColumn(width, "%s", entries, position);
    }

    /** Adds a column that shows its entries through a format. */
    <T> JList<T> addColumn(int width, String format, Supplier<List<T>> entries, int position) {
        JList<T> list = newList(format);
        fill(list, entries.get(), position);
        refills.add(() -> fill(list, entries.get(), list.getSelectedIndex()));
        int next = refills.size();
        list.addListSelectionListener(event -> {
            if (!list.isSelectionEmpty()) refills.subList(next, refills.size()).forEach(Runnable::run);
        });

        JScrollPane pane = new JScrollPane(list);
        pane.setHorizontalScrollBarPolicy(JScrollPane.HORIZONTAL_SCROLLBAR_NEVER);
        pane.getVerticalScrollBar().setPreferredSize(new Dimension(10, 0));
        pane.setBorder(BorderFactory.createLineBorder(Dialogs.RULE));
        pane.setPreferredSize(new Dimension(width, ROW_HEIGHT * VISIBLE_ROWS + 2));
        add(pane);
        return list;
    }

    /** Adds a text between two columns. */
    void addLink(String text) {
        JLabel link = new JLabel(text);
        link.setBorder(BorderFactory.createEmptyBorder(0, 8, 0, 8));
        add(link);
    }

    private static <T> JList<T> newList(String format) {
        DefaultListCellRenderer row = new DefaultListCellRenderer();
        row.setHorizontalAlignment(JLabel.CENTER);
        row.putClientProperty("html.disable", true);

        JList<T> list = new JList<>();
        list.setCellRenderer(
                (owner, value, index, selected, focused)
                        -> row.getListCellRendererComponent(owner, format.formatted(value), index, selected, false));
        list.setSelectionMode(ListSelectionModel.SINGLE_SELECTION);
        list.setFixedCellHeight(ROW_HEIGHT);
        list.setFixedCellWidth(1);
        list.setForeground(Dialogs.TEXT);
        list.setSelectionBackground(Dialogs.ACCENT);
        list.setSelectionForeground(Color.WHITE);
        return list;
    }

    private static <T> void fill(JList<T> list, List<T> entries, int position) {
        list.setListData(new Vector<>(entries));
        if (entries.isEmpty()) return;
        list.setSelectedIndex(Math.max(0, Math.min(position, entries.size() - 1)));
        // Later, when the list has its size.
        EventQueue.invokeLater(() -> {
            int top = (list.getSelectedIndex() - VISIBLE_ROWS / 2) * ROW_HEIGHT;
            list.scrollRectToVisible(new Rectangle(0, Math.max(0, top), 1, ROW_HEIGHT * VISIBLE_ROWS));
        });
    }
}
