package com.adapter;

import com.google.gson.JsonArray;
import com.google.gson.JsonObject;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;

/** The device of a driven app: it only records what it is asked, and tells the driver's time. */
final class DrivenDevice implements Device {
    private static final List<Message> received = new ArrayList<>();

    @Override
    public boolean handle(Message message) {
        received.add(message);
        return true;
    }

    /** Registered by the driver. */
    @Override
    public native long epochSeconds();

    /** The messages since the last call, as a JSON array in UTF-8. */
    static byte[] takeMessages() {
        JsonArray all = new JsonArray();
        for (Message message : received) {
            JsonObject params = new JsonObject();
            message.params().forEach(params::addProperty);
            JsonObject entry = new JsonObject();
            entry.addProperty("id", message.id());
            entry.addProperty("code", message.code());
            entry.add("params", params);
            all.add(entry);
        }
        received.clear();
        return all.toString().getBytes(StandardCharsets.UTF_8);
    }
}
