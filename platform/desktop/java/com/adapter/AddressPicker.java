package com.adapter;

import java.awt.BorderLayout;
import java.io.IOException;
import java.io.InputStream;
import java.io.UncheckedIOException;
import java.nio.charset.StandardCharsets;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import javax.swing.JLabel;
import javax.swing.JList;
import javax.swing.JPanel;
import javax.swing.JTextField;

/** Picks "province-city-district". The table holds only the larger cities, so the result can also be typed. */
final class AddressPicker {
    private static final int WIDTH = 150;

    private AddressPicker() {}

    static Answer show() {
        Map<String, Map<String, List<String>>> regions = readRegions();
        Columns columns = new Columns();
        JList<String> province = columns.addColumn(WIDTH, () -> List.copyOf(regions.keySet()), 0);
        JList<String> city =
                columns.addColumn(WIDTH, () -> List.copyOf(regions.get(province.getSelectedValue()).keySet()), 0);
        JList<String> district = columns.addColumn(
                WIDTH, () -> regions.get(province.getSelectedValue()).get(city.getSelectedValue()), 0);

        JTextField result = new JTextField();
        Runnable update = ()
                -> result.setText(String.join(
                        "-", province.getSelectedValue(), city.getSelectedValue(), district.getSelectedValue()));
        district.addListSelectionListener(event -> update.run());
        update.run();

        JPanel content = new JPanel(new BorderLayout(0, 12));
        columns.setOpaque(false);
        content.add(columns, BorderLayout.NORTH);
        content.add(new JLabel("也可直接输入："), BorderLayout.WEST);
        content.add(result);
        while (Dialogs.choose("选择地区", content, "确定") != Dialogs.CANCELLED && !result.getText().isBlank()) {
            String region = result.getText().strip();
            // The app would show a region of any other form, but save the shop without it.
            if (region.matches("[^-]+-[^-]+-[^-]+")) return new Answer(ToNative.ADDRESS_PICKER_RESULT, region);
            Dialogs.tell("请按“省-市-区”的格式填写。");
        }
        return Answer.CANCELLED;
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
