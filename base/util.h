#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Action;
}

/// Dates and times for cells and forms, and a few helpers on texts and picture paths.
///
/// All times are local and follow the engine's clock. A day number counts days and a time value seconds from a fixed
/// day long ago: they serve to compare and to subtract, never to be stored or sent. Of a text that does not match its
/// format, the leading fields that do are used.
class util {
public:
    static constexpr int secondsPerDay = 86400;

    /// Today, as "2024-05-07".
    static std::string getNowDate();
    /// Today at the current hour, at 6 and at 22, as "2024-05-07 06:00".
    static std::string getNowDateTime();
    static std::string getStartDateTime();
    static std::string getStopDateTime();

    /// The day number for the fields of a `std::tm`: years from 1900, months from 0.
    static int getYearDay(int year, int month, int day);
    /// The time value of now, and of a text "%Y-%m-%d %H:%M:%S".
    static std::int64_t getNowDateLongTime();
    static std::int64_t getLongTime(const std::string& text);
    /// The time value at which today began, and the day of a text "%Y-%m-%d".
    static std::int64_t getNowTimeYMD();
    static std::int64_t getLongTimeYMD(const std::string& text);
    /// How many days ago the date in the text was; negative for the future, 0 for an empty text.
    static int getIntervalDay(const std::string& text);

    /// ASCII letters only.
    static char toUpper(char c);
    static std::string makeUpper(const std::string& text);
    static bool hasLower(const std::string& text);

    /// 32 lower-case hexadecimal digits.
    static std::string MD5(const char* text);
    /// What is no hexadecimal digit counts as 0.
    static int hex_char_value(char c);
    static int hex_to_decimal(const char* text, int length);

    static std::string formatPngPath(int level, std::string dir, std::string name);
    /// Shows the numbered pictures `first` to `last` for `delay` seconds each, then the one that was there before.
    static engine::Action createAnimateWithInfos(int level, std::string dir, std::string prefix, int last, float delay,
                                                 int first);
};
