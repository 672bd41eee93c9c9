package com.adapter;

import java.util.LinkedHashMap;
import java.util.Map;

/** One message from the library. */
record Message(int id, int code, Map<String, String> params) {
    /** Keys and values alternate; null stands for none. */
    static Map<String, String> toMap(String[] pairs) {
        Map<String, String> map = new LinkedHashMap<>();
        for (int i = 0; pairs != null && i + 1 < pairs.length; i += 2) map.put(pairs[i], pairs[i + 1]);
        return map;
    }

    /** Empty when absent. */
    String text(String key) {
        return params.getOrDefault(key, "");
    }

    /** 0 when absent or no number. */
    int number(String key) {
        try {
            return Integer.parseInt(text(key));
        } catch (NumberFormatException notANumber) {
            return 0;
        }
    }
}
