package com.adapter;

/** The ids of the messages that the Java part sends. */
final class ToNative {
    static final int START = 4;
    static final int BACK_KEY = 8;
    static final int ENTER_FOREGROUND = 6;
    static final int LIST_PICKER_RESULT = 104;
    static final int MULT_LIST_PICKER_RESULT = 105;
    static final int BIRTH_PICKER_RESULT = 10001;
    static final int ADDRESS_PICKER_RESULT = 10002;
    static final int GENDER_PICKER_RESULT = 10003;
    static final int DEVICE_LIST = 10005;
    static final int BLUETOOTH_STATUS = 10006;
    static final int HEART_RATE = 10007;
    static final int DEVICE_CONNECTED = 10010;
    static final int UPLOAD_AVATAR = 10011;
    static final int PHOTO_PATH = 10012;

    private ToNative() {}
}
