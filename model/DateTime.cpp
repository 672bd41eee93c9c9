/*
 * Parses server times into numbers and formats clocks and durations.
 */
#include "model/DateTime.h"

#include <cstdio>

#include "platform/engine/Format.h"

DateTime DateTime::parse(const std::string& text) {
    DateTime time;
    // sscanf stops at the first mismatch, so "2019-03-05" leaves hour and minute 0.
    std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d", &time.year, &time.month, &time.day, &time.hour, &time.minute);
    return time;
}

std::string DateTime::clock() const {
    return engine::format("%02d:%02d", hour, minute);
}

std::string durationText(int seconds) {
    return engine::format("%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
}
