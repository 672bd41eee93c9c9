package com.adapter;

import com.google.gson.JsonArray;
import com.google.gson.JsonObject;
import java.util.Map;
import java.util.Random;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.TimeUnit;

/** Simulated heart-rate straps, worn by someone who does interval training. */
final class Straps {
    private static final Map<String, String> NAME_BY_ADDRESS =
            Map.of("02:00:00:00:10:01", "HR-1001", "02:00:00:00:10:02", "HR-1002", "02:00:00:00:10:03", "HR-1003");

    private static final double RESTING_RATE = 76;
    private static final double EFFORT_RATE = 158;
    private static final double RECOVERY_RATE = 102;
    private static final int EFFORT_SECONDS = 45;
    private static final int ROUND_SECONDS = 75;

    // One thread does everything, which keeps the answers in order and the fields below free of locks.
    private final ScheduledExecutorService radio = Executors.newSingleThreadScheduledExecutor(task -> {
        Thread thread = new Thread(task, "straps");
        thread.setDaemon(true);
        return thread;
    });
    private final Random noise = new Random();
    private Future<?> samples;
    private double rate = RESTING_RATE;
    private int seconds;

    void scan() {
        radio.execute(() -> {
            JsonArray rows = new JsonArray();
            for (String address : NAME_BY_ADDRESS.keySet()) rows.add(describe(address));
            JsonObject list = new JsonObject();
            list.add("rows", rows);
            JavaBridge.send(ToNative.DEVICE_LIST, list.toString());
        });
    }

    /** An address that is empty or no strap's is ignored. */
    void connect(String address) {
        if (!NAME_BY_ADDRESS.containsKey(address)) return;
        radio.execute(() -> {
            JavaBridge.send(ToNative.DEVICE_CONNECTED, describe(address).toString());
            JavaBridge.send(ToNative.BLUETOOTH_STATUS, "1");
            if (samples == null) samples = radio.scheduleAtFixedRate(this::sample, 1, 1, TimeUnit.SECONDS);
        });
    }

    void disconnect() {
        radio.execute(() -> {
            if (samples == null) return;
            samples.cancel(false);
            samples = null;
            rate = RESTING_RATE;
            seconds = 0;
            JavaBridge.send(ToNative.BLUETOOTH_STATUS, "0");
        });
    }

    private void sample() {
        double target = seconds++ % ROUND_SECONDS < EFFORT_SECONDS ? EFFORT_RATE : RECOVERY_RATE;
        rate += (target - rate) * 0.06 + noise.nextGaussian() * 1.2;
        JavaBridge.send(ToNative.HEART_RATE, Long.toString(Math.round(rate)));
    }

    private static JsonObject describe(String address) {
        JsonObject strap = new JsonObject();
        strap.addProperty("address", address);
        strap.addProperty("name", NAME_BY_ADDRESS.get(address));
        return strap;
    }
}
