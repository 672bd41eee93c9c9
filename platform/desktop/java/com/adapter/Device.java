package com.adapter;

/** What stands in for the phone. */
interface Device {
    /** Returns at once, with whether the message is a known one. Answers follow through {@link JavaBridge}. */
    boolean handle(Message message);

    long epochSeconds();
}
