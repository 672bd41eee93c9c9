package com.adapter;

import java.awt.BorderLayout;
import java.awt.Color;
import java.awt.Font;
import java.awt.GridLayout;
import java.awt.event.KeyEvent;
import java.util.Collections;
import java.util.Locale;
import java.util.concurrent.atomic.AtomicInteger;
import javax.swing.BorderFactory;
import javax.swing.JButton;
import javax.swing.JComponent;
import javax.swing.JDialog;
import javax.swing.JLabel;
import javax.swing.JPanel;
import javax.swing.JTextArea;
import javax.swing.KeyStroke;
import javax.swing.UIManager;
import javax.swing.plaf.FontUIResource;
import javax.swing.plaf.basic.BasicButtonUI;

/** Modal dialogs in the app's colours. For Swing's thread only. */
final class Dialogs {
    static final int CANCELLED = -1;

    static final Color ACCENT = new Color(30, 207, 131);
    static final Color TEXT = new Color(66, 76, 96);
    static final Color RULE = new Color(216, 222, 229);
    private static final Color BAR = new Color(32, 38, 53);
    private static final Color GROUND = new Color(238, 241, 245);
    private static final int GAP = 12;

    private static boolean lookApplied;

    private Dialogs() {}

    /** Gives all of Swing, its file chooser included, Chinese texts and a font that has them. */
    static void applyLook() {
        if (lookApplied) return;
        lookApplied = true;
        System.setProperty("awt.useSystemAAFontSettings", "on");
        JComponent.setDefaultLocale(Locale.SIMPLIFIED_CHINESE);
        UIManager.getDefaults().setDefaultLocale(Locale.SIMPLIFIED_CHINESE);
        FontUIResource font = new FontUIResource("Noto Sans CJK SC", Font.PLAIN, 15);
        for (Object key : Collections.list(UIManager.getDefaults().keys())) {
            if (key.toString().toLowerCase(Locale.ROOT).endsWith("font")) UIManager.put(key, font);
        }
    }

    static void tell(String message) {
        run("提示", paragraph(message), "知道了");
    }

    static boolean ask(String question, String yes) {
        return choose("提示", paragraph(question), yes) != CANCELLED;
    }

    /**
     * Shows the content above a cancel button and the given ones; gives the position of the one pressed among those.
     */
    static int choose(String title, JComponent content, String... confirmations) {
        return run(title, content, "取消", confirmations);
    }

    private static int run(String title, JComponent content, String dismissal, String... confirmations) {
        JDialog dialog = new JDialog((JDialog) null, title, true);
        AtomicInteger pressed = new AtomicInteger(CANCELLED);

        JPanel buttons = new JPanel(new GridLayout(1, 0, GAP, 0));
        JButton dismiss = button(dismissal, confirmations.length == 0);
        dismiss.addActionListener(event -> dialog.dispose());
        buttons.add(dismiss);
        for (int i = 0; i < confirmations.length; i++) {
            int position = i;
            JButton confirm = button(confirmations[i], true);
            confirm.addActionListener(event -> {
                pressed.set(position);
                dialog.dispose();
            });
            buttons.add(confirm);
        }

        dialog.add(titleBar(title), BorderLayout.NORTH);
        dialog.add(padded(content), BorderLayout.CENTER);
        dialog.add(padded(buttons), BorderLayout.SOUTH);
        dialog.getRootPane().setBorder(BorderFactory.createLineBorder(RULE));
        dialog.getRootPane().setDefaultButton((JButton) buttons.getComponent(Math.min(1, confirmations.length)));
        dialog.getRootPane().registerKeyboardAction(event
                -> dialog.dispose(),
                KeyStroke.getKeyStroke(KeyEvent.VK_ESCAPE, 0), JComponent.WHEN_IN_FOCUSED_WINDOW);
        dialog.setDefaultCloseOperation(JDialog.DISPOSE_ON_CLOSE);
        // The app's window is not Swing's, so it cannot own the dialog and would cover it.
        dialog.setAlwaysOnTop(true);
        dialog.pack();
        dialog.setLocationRelativeTo(null);
        dialog.setVisible(true);
        return pressed.get();
    }

    // Not a label, which would take a message from the server that starts with <html> as markup.
    private static JComponent paragraph(String text) {
        JTextArea area = new JTextArea(text, 0, 22);
        area.setLineWrap(true);
        area.setEditable(false);
        area.setFocusable(false);
        area.setForeground(TEXT);
        area.setSize(area.getPreferredSize());
        return area;
    }

    private static JComponent titleBar(String title) {
        JLabel bar = new JLabel(title, JLabel.CENTER);
        bar.setOpaque(true);
        bar.setBackground(BAR);
        bar.setForeground(Color.WHITE);
        bar.setBorder(BorderFactory.createEmptyBorder(GAP, GAP, GAP, GAP));
        return bar;
    }

    private static JButton button(String title, boolean prominent) {
        JButton button = new JButton(title);
        button.setUI(new BasicButtonUI());
        button.setBackground(prominent ? ACCENT : GROUND);
        button.setForeground(prominent ? Color.WHITE : TEXT);
        button.setBorder(BorderFactory.createEmptyBorder(9, 20, 9, 20));
        return button;
    }

    private static JComponent padded(JComponent content) {
        JPanel panel = new JPanel(new BorderLayout());
        panel.setBorder(BorderFactory.createEmptyBorder(GAP, GAP, GAP, GAP));
        panel.setBackground(Color.WHITE);
        content.setBackground(Color.WHITE);
        panel.add(content);
        return panel;
    }
}
