package com.adapter;

import com.google.gson.JsonArray;
import com.google.gson.JsonElement;
import com.google.gson.JsonParser;
import com.google.gson.JsonPrimitive;
import java.util.List;

/** The pickers that choose among given texts. */
final class ListPickers {
    /** The "multType" of the calendar's picker, which also asks for the kind of class. */
    private static final int CALENDAR = 1;

    private ListPickers() {}

    static Answer gender(Message request) {
        int position = choose("选择性别", List.of("男", "女"), request.number("gender"));
        return position < 0 ? Answer.CANCELLED
                            : new Answer(ToNative.GENDER_PICKER_RESULT, Integer.toString(position + 1));
    }

    static Answer list(Message request) {
        int position = choose("请选择", texts(array(request, "vValueList")), request.number("defIdx"));
        if (position < 0) return Answer.CANCELLED;
        return Answer.named(ToNative.LIST_PICKER_RESULT, request, "select1", new JsonPrimitive(position));
    }

    static Answer twoColumns(Message request) {
        List<String> keys = texts(array(request, "vkeyList"));
        JsonArray values = array(request, "vValueList");
        Columns columns = new Columns();
        Wheel<String> left = columns.addColumn(() -> keys, request.number("leftDefIndex"));
        columns.addLink(request.text("linkCharacter"));
        Wheel<String> right =
                columns.addColumn(() -> textsAt(values, left.chosenIndex()), request.number("rightDefIndex"));

        boolean calendar = request.number("multType") == CALENDAR;
        int button = calendar ? Dialogs.choose("选择上课时间", columns, "私教课", "团体课")
                              : Dialogs.choose("请选择", columns, "确定");
        if (button == Dialogs.CANCELLED || left.isEmpty() || right.isEmpty()) {
            // The calendar blocks its touches until its notification is posted.
            return calendar ? new Answer(ToNative.ENTER_FOREGROUND, request.text("msgName")) : Answer.CANCELLED;
        }
        String choice = left.chosenIndex() + "|" + right.chosenIndex() + (calendar ? "|" + (button + 1) : "");
        return Answer.named(ToNative.MULT_LIST_PICKER_RESULT, request, "time", new JsonPrimitive(choice));
    }

    /** The position chosen; negative when there is none. */
    private static int choose(String title, List<String> entries, int position) {
        Columns columns = new Columns();
        Wheel<String> list = columns.addColumn(() -> entries, position);
        return Dialogs.choose(title, columns, "确定") == Dialogs.CANCELLED ? -1 : list.chosenIndex();
    }

    /** A list parameter is a JSON object whose one member has the parameter's own name. */
    private static JsonArray array(Message request, String key) {
        return JsonParser.parseString(request.text(key)).getAsJsonObject().getAsJsonArray(key);
    }

    private static List<String> textsAt(JsonArray lists, int position) {
        return position >= 0 && position < lists.size() ? texts(lists.get(position).getAsJsonArray()) : List.of();
    }

    private static List<String> texts(JsonArray array) {
        return array.asList().stream().map(JsonElement::getAsString).toList();
    }
}
