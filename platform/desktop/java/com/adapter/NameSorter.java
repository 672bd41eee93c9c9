package com.adapter;

import com.ibm.icu.text.AlphabeticIndex;
import com.ibm.icu.text.CollationKey;
import com.ibm.icu.text.Collator;
import com.ibm.icu.util.ULocale;
import java.util.Arrays;
import java.util.LinkedHashMap;
import java.util.Map;

/** Orders names as a Chinese address book does: by pinyin under A to Z, and whatever has no letter last, under "#". */
final class NameSorter {
    private static final String OTHER = "#";
    private static final Collator COLLATOR = Collator.getInstance(ULocale.SIMPLIFIED_CHINESE);
    private static final AlphabeticIndex.ImmutableIndex<Void> INDEX =
            new AlphabeticIndex<Void>(ULocale.SIMPLIFIED_CHINESE).addLabels(ULocale.ENGLISH).buildImmutableIndex();

    /** Enough for the people of a large studio, whose lists are sorted again on every reload. */
    private static final int REMEMBERED_NAMES = 50_000;

    /** How a name sorts: its letter, and its collation key within the letter. */
    private record Collated(CollationKey key, String letter, boolean isOther) {}

    private record Person(int id, Collated name) {}

    private static final Map<String, Collated> COLLATED = new LinkedHashMap<>(1024, 0.75f, true) {
        @Override
        protected boolean removeEldestEntry(Map.Entry<String, Collated> eldest) {
            return size() > REMEMBERED_NAMES;
        }
    };

    private NameSorter() {}

    static synchronized String sort(Map<String, String> nameById) {
        Person[] people = new Person[nameById.size()];
        int count = 0;
        for (Map.Entry<String, String> idAndName : nameById.entrySet()) {
            people[count++] = new Person(Integer.parseInt(idAndName.getKey()), collated(idAndName.getValue()));
        }
        Arrays.sort(people, NameSorter::compare);

        // Written out by hand, as a studio of thousands would otherwise make six objects a person; a letter needs no
        // escaping.
        StringBuilder answer = new StringBuilder(32 * people.length + 16).append("{\"rows\":[");
        for (Person person : people) {
            if (answer.charAt(answer.length() - 1) == '}') answer.append(',');
            answer.append("{\"uid\":")
                    .append(person.id())
                    .append(",\"letter\":\"")
                    .append(person.name().letter())
                    .append("\"}");
        }
        return answer.append("]}").toString();
    }

    private static int compare(Person one, Person other) {
        Collated a = one.name();
        Collated b = other.name();
        if (a.isOther() != b.isOther()) return a.isOther() ? 1 : -1;
        int order = a.letter().compareTo(b.letter());
        if (order == 0) order = a.key().compareTo(b.key());
        return order != 0 ? order : Integer.compare(one.id(), other.id());
    }

    /** The name is collated once, not again in every comparison nor on every reload. */
    private static Collated collated(String name) {
        Collated known = COLLATED.get(name);
        if (known != null) return known;
        String stripped = name.strip();
        String label = INDEX.getBucket(INDEX.getBucketIndex(stripped)).getLabel();
        boolean isOther = !isLetter(label);
        Collated made = new Collated(COLLATOR.getCollationKey(stripped), isOther ? OTHER : label, isOther);
        COLLATED.put(name, made);
        return made;
    }

    private static boolean isLetter(String label) {
        return label.length() == 1 && label.charAt(0) >= 'A' && label.charAt(0) <= 'Z';
    }
}
