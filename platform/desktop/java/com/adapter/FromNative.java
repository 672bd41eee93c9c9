package com.adapter;

/** The ids of the messages that the library sends. */
final class FromNative {
    static final int SHOW_ADDRESS_PICKER = 2;
    static final int SHOW_GENDER_PICKER = 3;
    static final int APP_LAUNCHED = 4;
    static final int AUTO_FILTER_NOTICE = 7;
    static final int BACK_KEY_UNHANDLED = 8;
    static final int SHOW_ALERT = 9;
    static final int SHOW_STATUS_BAR = 10;
    static final int HIDE_STATUS_BAR = 11;
    static final int INSTANCE_BLUETOOTH = 12;
    static final int START_SCAN = 13;
    static final int STOP_SCAN = 14;
    static final int CONNECT_DEVICE = 15;
    static final int DISCONNECT_DEVICE = 16;
    static final int WAKE_SCREEN_ON = 17;
    static final int WAKE_SCREEN_OFF = 18;
    static final int OPEN_BLUETOOTH_SETTINGS = 19;
    static final int VIBRATE = 20;
    static final int CHOOSE_AVATAR = 21;
    static final int START_CAMERA = 22;
    static final int SHOW_DATE_PICKER = 100;
    static final int SHOW_TIME_PICKER = 101;
    static final int SHOW_CLASS_TIME_PICKER = 102;
    static final int SHOW_BIRTH_PICKER = 103;
    static final int SHOW_LIST_PICKER = 104;
    static final int SHOW_MULT_LIST_PICKER = 105;

    private FromNative() {}
}
