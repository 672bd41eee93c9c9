#pragma once

#include <string>

/// A moment as the server writes it, in its parts.
struct DateTime {
    int year = 0;
    int month = 0;  ///< 1 to 12
    int day = 0;
    int hour = 0;
    int minute = 0;

    /// Reads "%Y-%m-%d %H:%M:%S" as far as the text follows it; the rest stays 0.
    static DateTime parse(const std::string& text);

    int minuteOfDay() const { return hour * 60 + minute; }
    /// "08:07"
    std::string clock() const;
};

/// "01:02:05"; the hours may have more digits.
std::string durationText(int seconds);
