package com.adapter;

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
        // Written out by hand, as a studio of thousands would otherwise make six objects a person; a letter needs no
        // escaping.
        StringBuilder answer = new StringBuilder("{\"rows\":[");
        nameById.entrySet().stream().map(NameSorter::toPerson).sorted(order).forEach(person -> {
            if (answer.charAt(answer.length() - 1) == '}') answer.append(',');
            answer.append("{\"uid\":")
                    .append(person.id())
                    .append(",\"letter\":\"")
                    .append(person.letter())
                    .append("\"}");
        });
        return answer.append("]}").toString();
    }

    private static Person toPerson(Map.Entry<String, String> idAndName) {
        String name = idAndName.getValue().strip();
        String label = INDEX.getBucket(INDEX.getBucketIndex(name)).getLabel();
        return new Person(
                Integer.parseInt(idAndName.getKey()), COLLATOR.getCollationKey(name), isLetter(label) ? label : OTHER);
    }

    private static boolean isLetter(String label) {
        return label.length() == 1 && label.charAt(0) >= 'A' && label.charAt(0) <= 'Z';
    }
}
