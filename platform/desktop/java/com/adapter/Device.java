package com.adapter;

/** What stands in for the phone. */
interface Device {
    /** Returns at once, with whether the message is a known one. Answers follow through {@link JavaBridge}. */
    boolean handle(Message message);

    /** Whether the back key is the device's own, as when it shows a dialog; then the app does not hear of it. */
    default boolean takeBackKey() {
        return false;
    }

    /** After a click on the app's screen or its focus while the device's dialogs hold it: they come over it again. */
    default void bringDialogsForward() {}

    long epochSeconds();
}
