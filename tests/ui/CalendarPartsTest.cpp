/*
 * Tests the date arithmetic behind the calendar without a stage: the keys of a week's seven days,
 * the mark for today, and the scale of hours. Weeks are read from short JSON replies, as
 * `Week::read` takes them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ui/cells/CalendarParts.h"

namespace {

calendar::Week weekOf(const char* reply) {
    calendar::Week week;
    // The document ends with this statement, so the week must not keep anything that points into
    // it.
    week.read(json::Document(reply).root());
    return week;
}

std::vector<std::string> dayKeys(const calendar::Week& week) {
    std::vector<std::string> keys;
    // Columns count from 1, so column 1 is the day of `time_begin`.
    for (int column = 1; column <= calendar::dayCount; ++column) keys.push_back(week.dayKey(column));
    return keys;
}

TEST(CalendarPartsTest, AWeekTakesItsEarlyDaysFromTheMonthItBeginsIn) {
    struct Case {
        const char* reply;
        std::vector<std::string> keys;
    };
    // One week crosses the end of February in a leap year, one the end of a year, and one stays
    // within its month. The first two go wrong if the early days take the month or year of
    // `time_end`.
    for (const Case& each : {
             Case{R"({"time_begin": "2024-02-26", "time_end": "2024-03-03"})",
                  {"2024-02-26", "2024-02-27", "2024-02-28", "2024-02-29", "2024-03-01", "2024-03-02", "2024-03-03"}},
             Case{R"({"time_begin": "2026-12-28", "time_end": "2027-01-03"})",
                  {"2026-12-28", "2026-12-29", "2026-12-30", "2026-12-31", "2027-01-01", "2027-01-02", "2027-01-03"}},
             Case{R"({"time_begin": "2024-03-04", "time_end": "2024-03-10"})",
                  {"2024-03-04", "2024-03-05", "2024-03-06", "2024-03-07", "2024-03-08", "2024-03-09", "2024-03-10"}},
         }) {
        EXPECT_EQ(dayKeys(weekOf(each.reply)), each.keys) << each.reply;
    }
}

TEST(CalendarPartsTest, AReplyWithoutTheWeekKeepsTheOneBefore) {
    calendar::Week week = weekOf(R"({"time_begin": "2024-03-04", "time_end": "2024-03-10",
                                     "time_today": "2024-03-06 09:30:00"})");
    // This reply has none of the three times, so the dates and today must stay as first read.
    week.read(json::Document(R"({"rows": []})").root());
    EXPECT_EQ(week.dayKey(1), "2024-03-04");
    // The week begins on the 4th, so column 3 is the 6th, which is today.
    EXPECT_TRUE(week.isToday(3));
    EXPECT_FALSE(week.isToday(4));
    EXPECT_EQ(week.today.minuteOfDay(), 9 * 60 + 30);
}

TEST(CalendarPartsTest, SixIsAtTheTopAndThePickerCountsHalfHoursFromIt) {
    // Heights grow upwards, so the earlier hour has the greater one.
    EXPECT_GT(calendar::hourY(6), calendar::hourY(22));
    EXPECT_EQ(calendar::halfHourText(0), "6:00");
    // 33 half hours are 16 and a half hours, and 6:00 plus those is 22:30.
    EXPECT_EQ(calendar::halfHourText(33), "22:30");
}

}  // namespace
