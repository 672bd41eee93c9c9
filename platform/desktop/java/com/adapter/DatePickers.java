package com.adapter;

import com.google.gson.JsonPrimitive;
import java.time.DateTimeException;
import java.time.LocalDate;
import java.time.LocalDateTime;
import java.time.LocalTime;
import java.time.YearMonth;
import java.time.format.DateTimeFormatter;
import java.time.temporal.ChronoUnit;
import java.util.Collections;
import java.util.List;
import java.util.Optional;
import java.util.TreeSet;
import java.util.function.Supplier;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import java.util.stream.IntStream;

/** The pickers of dates and times of day. */
final class DatePickers {
    private static final Pattern MOMENT = Pattern.compile("(\\d{4})-(\\d\\d?)-(\\d\\d?)(?: +(\\d\\d?):(\\d\\d?))?");
    private static final DateTimeFormatter WITH_TIME = DateTimeFormatter.ofPattern("uuuu-MM-dd HH:mm");
    private static final LocalTime END_OF_DAY = LocalTime.of(23, 59);
    private static final int MINUTE_STEP = 5;
    private static final int YEARS_BACK = 100;
    private static final int YEARS_AHEAD = 20;

    private DatePickers() {}

    /** A time on the day of "time", from "minTime" to "maxTime". */
    static Answer time(Message request) {
        Optional<LocalDateTime> min = parse(request.text("minTime"));
        LocalDateTime initial = parse(request.text("time")).or(() -> min).orElseGet(DatePickers::thisHour);
        LocalTime first = min.map(LocalDateTime::toLocalTime).orElse(LocalTime.MIDNIGHT);
        LocalTime last = parse(request.text("maxTime")).map(LocalDateTime::toLocalTime).orElse(END_OF_DAY);

        Columns columns = new Columns();
        Supplier<LocalTime> time = addTime(columns, initial.toLocalTime(), first, last);
        if (Dialogs.choose("选择时间", columns, "确定") == Dialogs.CANCELLED) return Answer.CANCELLED;
        String text = initial.with(time.get()).format(WITH_TIME);
        return Answer.named(ToNative.MULT_LIST_PICKER_RESULT, request, "time", new JsonPrimitive(text));
    }

    /** A date, which may lie in the future; with a time of day too when the request has an "interval". */
    static Answer date(Message request) {
        LocalDateTime initial = parse(request.text("time")).orElseGet(DatePickers::thisHour);
        Columns columns = new Columns();
        Supplier<LocalDate> date = addDate(columns, initial.toLocalDate());
        Supplier<String> text = () -> date.get().toString();
        if (request.params().containsKey("interval")) {
            columns.addLink("");
            Supplier<LocalTime> time = addTime(columns, initial.toLocalTime(), LocalTime.MIDNIGHT, END_OF_DAY);
            LocalDateTime max = parse(request.text("maxTime")).orElse(LocalDateTime.MAX);
            text = () -> Collections.min(List.of(date.get().atTime(time.get()), max)).format(WITH_TIME);
        }
        if (Dialogs.choose("选择日期", columns, "确定") == Dialogs.CANCELLED) return Answer.CANCELLED;
        return Answer.named(ToNative.BIRTH_PICKER_RESULT, request, "date", new JsonPrimitive(text.get()));
    }

    private static Supplier<LocalDate> addDate(Columns columns, LocalDate initial) {
        int thisYear = LocalDate.now().getYear();
        int firstYear = Math.min(thisYear - YEARS_BACK, initial.getYear());
        int lastYear = Math.max(thisYear + YEARS_AHEAD, initial.getYear());
        Wheel<Integer> year =
                columns.addColumn("%d年", () -> range(firstYear, lastYear), initial.getYear() - firstYear);
        Wheel<Integer> month = columns.addColumn("%d月", () -> range(1, 12), initial.getMonthValue() - 1);
        Supplier<YearMonth> chosenMonth = () -> YearMonth.of(year.chosenValue(), month.chosenValue());
        Wheel<Integer> day = columns.addColumn(
                "%d日", () -> range(1, chosenMonth.get().lengthOfMonth()), initial.getDayOfMonth() - 1);
        return () -> chosenMonth.get().atDay(day.chosenValue());
    }

    /** Offers the round times between the limits, the limits themselves, and the initial time when it lies between. */
    private static Supplier<LocalTime> addTime(Columns columns, LocalTime initial, LocalTime first, LocalTime last) {
        TreeSet<LocalTime> times = new TreeSet<>(List.of(initial, last));
        for (int minute = 0; minute < 24 * 60; minute += MINUTE_STEP) times.add(LocalTime.MIDNIGHT.plusMinutes(minute));
        times.removeIf(time -> time.isBefore(first) || time.isAfter(last));
        times.add(first);
        LocalTime start = Optional.ofNullable(times.floor(initial)).orElse(first);

        List<Integer> hours = times.stream().map(LocalTime::getHour).distinct().toList();
        Wheel<Integer> hour = columns.addColumn("%02d时", () -> hours, hours.indexOf(start.getHour()));
        Supplier<List<Integer>> minutes = () -> minutesOf(times, hour.chosenValue());
        Wheel<Integer> minute = columns.addColumn("%02d分", minutes, minutes.get().indexOf(start.getMinute()));
        return () -> LocalTime.of(hour.chosenValue(), minute.chosenValue());
    }

    private static List<Integer> minutesOf(TreeSet<LocalTime> times, int hour) {
        return times.stream().filter(time -> time.getHour() == hour).map(LocalTime::getMinute).toList();
    }

    /** Screens also pass placeholders and numbers without their leading zero. */
    private static Optional<LocalDateTime> parse(String text) {
        Matcher parts = MOMENT.matcher(text);
        if (!parts.lookingAt()) return Optional.empty();
        int[] n = IntStream.rangeClosed(1, 5)
                          .mapToObj(parts::group)
                          .mapToInt(g -> g == null ? 0 : Integer.parseInt(g))
                          .toArray();
        try {
            return Optional.of(LocalDateTime.of(n[0], n[1], n[2], n[3], n[4]));
        } catch (DateTimeException outOfRange) {
            return Optional.empty();
        }
    }

    private static LocalDateTime thisHour() {
        return LocalDateTime.now().truncatedTo(ChronoUnit.HOURS);
    }

    private static List<Integer> range(int first, int last) {
        return IntStream.rangeClosed(first, last).boxed().toList();
    }
}
