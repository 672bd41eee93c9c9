package com.adapter;

import java.awt.BorderLayout;
import java.awt.Color;
import java.awt.Font;
import java.io.IOException;
import java.io.InputStream;
import java.io.UncheckedIOException;
import java.nio.charset.StandardCharsets;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.regex.Pattern;
import javax.swing.BorderFactory;
import javax.swing.JComponent;
import javax.swing.JLabel;
import javax.swing.JPanel;
import javax.swing.JTextField;

/** Picks "province-city-district". The table holds only the larger cities, so the result can also be typed. */
final class AddressPicker {
    private static final int FIELD_HEIGHT = 112;
    private static final int FIELD_TEXT_SIZE = 30;
    private static final int MARGIN = 24;
    /**
     * Control characters, and the marks that turn or hide text: a typed region loses them, as a name typed in the app
     * does.
     */
    private static final Pattern HIDDEN =
            Pattern.compile("[\\x00-\\x1f\\x7f-\\x9f\\u061c\\u200e\\u200f\\u202a-\\u202e\\u2066-\\u2069]");

    private AddressPicker() {}

    static Answer show() {
        Map<String, Map<String, List<String>>> regions = readRegions();
        Columns columns = new Columns();
        Wheel<String> province = columns.addColumn(() -> List.copyOf(regions.keySet()), 0);
        Wheel<String> city = columns.addColumn(() -> List.copyOf(regions.get(province.chosenValue()).keySet()), 0);
        Wheel<String> district =
                columns.addColumn(() -> regions.get(province.chosenValue()).get(city.chosenValue()), 0);

        JTextField result = new JTextField();
        Runnable update = ()
                -> result.setText(String.join("-", province.chosenValue(), city.chosenValue(), district.chosenValue()));
        district.onChange(update);
        update.run();

        JPanel content = new JPanel(new BorderLayout());
        content.setBackground(Color.WHITE);
        content.add(columns, BorderLayout.NORTH);
        content.add(typed(result));
        while (Dialogs.choose("选择地区", content, "确定") != Dialogs.CANCELLED && !result.getText().isBlank()) {
            String region = HIDDEN.matcher(result.getText()).replaceAll("").strip();
            // The app would show a region of any other form, but save the shop without it.
            if (region.matches("[^-]+-[^-]+-[^-]+")) return new Answer(ToNative.ADDRESS_PICKER_RESULT, region);
            Dialogs.tell("请按“省-市-区”的格式填写。");
        }
        return Answer.CANCELLED;
    }

    /** A row under the wheels where the region can be typed instead. */
    private static JComponent typed(JTextField field) {
        Look look = Look.current();
        Font font = look.font(FIELD_TEXT_SIZE, false);
        JLabel label = new JLabel("也可直接输入：");
        label.setFont(font);
        label.setForeground(Look.SECONDARY);
        field.setFont(font);
        field.setForeground(Look.TEXT);
        field.setBorder(BorderFactory.createMatteBorder(0, 0, 1, 0, Look.RULE));

        JPanel row = new JPanel(new BorderLayout(look.pixels(MARGIN) / 2, 0));
        row.setBackground(Color.WHITE);
        int margin = look.pixels(MARGIN);
        int vertical = (look.pixels(FIELD_HEIGHT) - field.getPreferredSize().height) / 2;
        row.setBorder(BorderFactory.createCompoundBorder(BorderFactory.createMatteBorder(1, 0, 0, 0, Look.RULE),
                BorderFactory.createEmptyBorder(vertical, margin, vertical, margin)));
        row.add(label, BorderLayout.WEST);
        row.add(field);
        return row;
    }

    /** Each line of the table is a province, one of its cities, and districts of that city. */
    private static Map<String, Map<String, List<String>>> readRegions() {
        Map<String, Map<String, List<String>>> regions = new LinkedHashMap<>();
        try (InputStream table = AddressPicker.class.getResourceAsStream("regions.txt")) {
            new String(table.readAllBytes(), StandardCharsets.UTF_8).lines().forEach(line -> {
                List<String> names = List.of(line.split(" "));
                regions.computeIfAbsent(names.get(0), province -> new LinkedHashMap<>())
                        .put(names.get(1), names.subList(2, names.size()));
            });
        } catch (IOException error) {
            throw new UncheckedIOException(error);
        }
        return regions;
    }
}
