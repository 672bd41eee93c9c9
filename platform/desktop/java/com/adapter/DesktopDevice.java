package com.adapter;

import java.awt.EventQueue;
import java.io.File;
import java.time.Instant;

/** The device of an app in a window: dialogs for the pickers, files for the camera, simulated heart-rate straps. */
final class DesktopDevice implements Device {
    /** The dialogs asked for and not yet closed, also those that Swing has yet to show. */
    private static int dialogs;

    private final Straps straps = new Straps();
    private final Photos photos;

    DesktopDevice(File writableFolder, File samplePhotos) {
        photos = new Photos(writableFolder, samplePhotos);
    }

    @Override
    public boolean handle(Message message) {
        switch (message.id()) {
            case FromNative.SHOW_ADDRESS_PICKER -> pick(AddressPicker::show);
            case FromNative.SHOW_GENDER_PICKER -> pick(() -> ListPickers.gender(message));
            case FromNative.SHOW_LIST_PICKER -> pick(() -> ListPickers.list(message));
            case FromNative.SHOW_MULT_LIST_PICKER -> pick(() -> ListPickers.twoColumns(message));
            case FromNative.SHOW_CLASS_TIME_PICKER -> pick(() -> DatePickers.time(message));
            case FromNative.SHOW_BIRTH_PICKER -> pick(() -> DatePickers.date(message));
            // The library takes no answer to these two, so there is nothing to pick.
            case FromNative.SHOW_DATE_PICKER, FromNative.SHOW_TIME_PICKER -> Answer.CANCELLED.send();

            case FromNative.CHOOSE_AVATAR -> show(() -> photos.chooseAvatar(message.text("avatar")));
            case FromNative.START_CAMERA -> show(() -> photos.choosePhoto(message.number("photoId")));
            case FromNative.SHOW_ALERT -> show(() -> Dialogs.tell(message.text("msg")));
            case FromNative.AUTO_FILTER_NOTICE -> show(() -> Dialogs.tell("登录状态已失效，请重新登录。"));
            case FromNative.OPEN_BLUETOOTH_SETTINGS -> show(() -> Dialogs.tell("电脑上使用模拟心率带，无需打开蓝牙。"));
            case FromNative.BACK_KEY_UNHANDLED -> show(DesktopDevice::offerToQuit);

            case FromNative.START_SCAN -> straps.scan();
            case FromNative.CONNECT_DEVICE -> straps.connect(message.text("deviceId"));
            case FromNative.DISCONNECT_DEVICE -> straps.disconnect();

            case FromNative.WAKE_SCREEN_ON -> keepScreenOn(true);
            case FromNative.WAKE_SCREEN_OFF -> keepScreenOn(false);

            // A desktop has no status bar and no motor, and a simulated scan needs no setting up or stopping.
            case FromNative.APP_LAUNCHED, FromNative.SHOW_STATUS_BAR, FromNative.HIDE_STATUS_BAR -> {}
            case FromNative.VIBRATE, FromNative.INSTANCE_BLUETOOTH, FromNative.STOP_SCAN -> {}
            default -> {
                return false;
            }
        }
        return true;
    }

    /**
     * As on a phone, the back key closes the dialog on top as its cancel button does, and reaches the app only when
     * none is open. A dialog asked for shows before this runs, for Swing takes both in turn.
     */
    @Override
    public boolean takeBackKey() {
        if (!holding()) return false;
        EventQueue.invokeLater(Dialogs::cancelTop);
        return true;
    }

    @Override
    public void bringDialogsForward() {
        EventQueue.invokeLater(Dialogs::bringForward);
    }

    @Override
    public long epochSeconds() {
        return Instant.now().getEpochSecond();
    }

    private interface Picker {
        Answer show();
    }

    private static void pick(Picker picker) {
        show(() -> {
            // The app stands still until it hears back, so it gets an answer even when the picker fails.
            Answer answer = Answer.CANCELLED;
            try {
                answer = picker.show();
            } finally {
                answer.send();
            }
        });
    }

    /**
     * The app's window is held from the moment that a dialog is asked for, so that no click reaches the app before the
     * dialog shows, until the last one has closed.
     */
    private static void show(Runnable dialog) {
        count(1);
        EventQueue.invokeLater(() -> {
            try {
                Dialogs.applyLook();
                Look.remeasure();
                dialog.run();
            } finally {
                count(-1);
            }
        });
    }

    // Under the lock, so that the window learns of the changes in their order.
    private static synchronized void count(int change) {
        dialogs += change;
        holdWindow(dialogs > 0);
    }

    private static synchronized boolean holding() {
        return dialogs > 0;
    }

    private static void offerToQuit() {
        if (Dialogs.ask("要退出 Vantor 吗？", "退出")) quit();
    }

    // Registered by the launcher.
    private static native void quit();

    private static native void keepScreenOn(boolean on);

    private static native void holdWindow(boolean held);
}
