package com.adapter;

import com.google.gson.JsonObject;
import com.google.gson.JsonPrimitive;

/** What a picker tells the library when it closes. */
record Answer(int action, String data) {
    /** Only starts the frame loop again. */
    static final Answer CANCELLED = new Answer(ToNative.ENTER_FOREGROUND, "");

    /** An answer that the library posts under the name that came with the request. */
    static Answer named(int action, Message request, String key, JsonPrimitive value) {
        JsonObject data = new JsonObject();
        data.addProperty("msgName", request.text("msgName"));
        data.add(key, value);
        return new Answer(action, data.toString());
    }

    void send() {
        JavaBridge.send(action, data);
    }
}
