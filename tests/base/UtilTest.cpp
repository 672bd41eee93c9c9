/*
 * Checks date texts, day counts, lenient parsing and small text and path helpers. Tests that
 * depend on the present first set a simulated clock from a local time, so their results do not
 * change with the day they run.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "base/util.h"
#include "platform/engine/Clock.h"

namespace {

void setLocalTime(const char* text) {
    // With -1, mktime works out daylight saving itself; a plain 0 would shift summer times by an
    // hour in zones that have it.
    std::tm fields = {.tm_isdst = -1};
    strptime(text, "%Y-%m-%d %H:%M:%S", &fields);
    engine::clock::simulate();
    engine::clock::setUnixTime(std::mktime(&fields));
}

TEST(Dates, TextsFollowTheClock) {
    setLocalTime("2024-05-07 09:41:30");
    EXPECT_EQ(util::getNowDate(), "2024-05-07");
    EXPECT_EQ(util::getNowDateTime(), "2024-05-07 09:00");
    EXPECT_EQ(util::getStartDateTime(), "2024-05-07 06:00");
    EXPECT_EQ(util::getStopDateTime(), "2024-05-07 22:00");
}

TEST(Dates, CountTrueDaysAcrossALeapYear) {
    setLocalTime("2025-01-01 00:00:10");
    // Days are counted by midnights passed, not by 24 hours: eleven seconds across New Year make
    // 1. 2023 and 2024 give 365 + 366 = 731, and a date 31 + 28 days ahead gives -59.
    for (const auto& [text, days] : {std::pair{"2024-12-31 23:59:59", 1},
                                     {"2025-01-01 23:00:00", 0},
                                     {"2024-01-01", 366},
                                     {"2023-01-01 00:00:00", 731},
                                     {"2025-03-01 00:00:00", -59},
                                     {"", 0}}) {
        EXPECT_EQ(util::getIntervalDay(text), days) << text;
    }
    EXPECT_EQ(util::getNowDateLongTime() - util::getLongTime("2024-12-31 23:59:59"), 11);
    EXPECT_EQ(util::getNowTimeYMD(), util::getLongTimeYMD("2025-01-01 08:00:00"));
    EXPECT_GT(util::getLongTimeYMD("2120-01-01"), util::getNowTimeYMD());
}

TEST(Dates, KeepTheFieldsThatParse) {
    const auto exact = util::getLongTime("2024-03-04 06:30:00");
    EXPECT_EQ(util::getLongTime("2024-03-04 6:30:00"), exact);
    EXPECT_EQ(util::getLongTime("2024-03-04 06:30"), exact);
    // A missing time means midnight, 6 * 60 + 30 = 390 minutes before 06:30.
    EXPECT_EQ(util::getLongTime("2024-03-04"), exact - 390 * 60);
    EXPECT_LT(util::getLongTime("never"), util::getLongTime("1900-01-02"));
}

TEST(Util, HandlesTextsAndPaths) {
    EXPECT_EQ(util::MD5("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
    EXPECT_EQ(util::makeUpper("az中Z"), "AZ中Z");
    EXPECT_FALSE(util::hasLower("中Z"));
    // Four characters are read, and g counts as the digit 0; the 7 lies past the length.
    EXPECT_EQ(util::hex_to_decimal("1Agf7", 4), 0x1A0F);
    EXPECT_EQ(util::formatPngPath(1, "", "logo"), "level1/logo.png");
    EXPECT_EQ(util::formatPngPath(1, "icons", "logo"), "level1/icons/logo.png");
}

}  // namespace
