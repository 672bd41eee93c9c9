package com.adapter;

import com.google.gson.JsonArray;
import com.google.gson.JsonObject;
import com.ibm.icu.text.AlphabeticIndex;
import com.ibm.icu.text.CollationKey;
import com.ibm.icu.text.Collator;
import com.ibm.icu.util.ULocale;
import java.util.Comparator;
import java.util.Map;

/** Orders names as a Chinese address book does: by pinyin under A to Z, and whatever has no letter last, under "#". */
final class NameSorter {
    private static final String OTHER = "#";
    private static final Collator COLLATOR = Collator.getInstance(ULocale.SIMPLIFIED_CHINESE);
    private static final AlphabeticIndex.ImmutableIndex<Void> INDEX =
            new AlphabeticIndex<Void>(ULocale.SIMPLIFIED_CHINESE).addLabels(ULocale.ENGLISH).buildImmutableIndex();

    /** The name is collated once, not again in every comparison. */
    private record Person(int id, CollationKey name, String letter) {}

    private NameSorter() {}

    static String sort(Map<String, String> nameById) {
        Comparator<Person> order = Comparator.comparing((Person person) -> person.letter().equals(OTHER))
                                           .thenComparing(Person::letter)
                                           .thenComparing(Person::name)
                                           .thenComparing(Person::id);
        JsonArray rows = new JsonArray();
        nameById.entrySet().stream().map(NameSorter::toPerson).sorted(order).forEach(person -> {
            JsonObject row = new JsonObject();
            row.addProperty("uid", person.id());
            row.addProperty("letter", person.letter());
            rows.add(row);
        });
        JsonObject answer = new JsonObject();
        answer.add("rows", rows);
        return answer.toString();
    }

    private static Person toPerson(Map.Entry<String, String> idAndName) {
        String name = idAndName.getValue().strip();
        String label = INDEX.getBucket(INDEX.getBucketIndex(name)).getLabel();
        return new Person(Integer.parseInt(idAndName.getKey()), COLLATOR.getCollationKey(name),
                label.matches("[A-Z]") ? label : OTHER);
    }
}
