#include "base/util.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstring>
#include <ctime>

#include "base/CryptoUtil.h"
#include "platform/engine/Action.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Format.h"

namespace {

constexpr int tmFirstYear = 1900;
constexpr int openingHour = 6;
constexpr int closingHour = 22;
constexpr auto dateFormat = "%Y-%m-%d";
constexpr auto dateTimeFormat = "%Y-%m-%d %H:%M:%S";

std::tm now() {
    const std::time_t time = engine::clock::unixTime();
    std::tm fields = {};
    localtime_r(&time, &fields);
    return fields;
}

std::tm parse(const std::string& text, const char* format) {
    std::tm fields = {};
    strptime(text.c_str(), format, &fields);
    return fields;
}

int dayNumber(const std::tm& time) {
    return util::getYearDay(time.tm_year, time.tm_mon, time.tm_mday);
}

std::int64_t startOfDay(const std::tm& time) {
    return std::int64_t{util::secondsPerDay} * dayNumber(time);
}

std::int64_t timeValue(const std::tm& time) {
    return startOfDay(time) + (time.tm_hour * 60 + time.tm_min) * 60 + time.tm_sec;
}

std::string dateText(const std::tm& day) {
    return engine::format("%d-%02d-%02d", day.tm_year + tmFirstYear, day.tm_mon + 1, day.tm_mday);
}

std::string hourText(const std::tm& day, int hour) {
    return dateText(day) + engine::format(" %02d:00", hour);
}

}  // namespace

std::string util::getNowDate() {
    return dateText(now());
}

std::string util::getNowDateTime() {
    const std::tm time = now();
    return hourText(time, time.tm_hour);
}

std::string util::getStartDateTime() {
    return hourText(now(), openingHour);
}

std::string util::getStopDateTime() {
    return hourText(now(), closingHour);
}

int util::getYearDay(int year, int month, int day) {
    namespace calendar = std::chrono;
    constexpr calendar::sys_days origin = calendar::year(0) / calendar::January / 1;
    const calendar::year_month inMonth =
        calendar::year(year + tmFirstYear) / calendar::January + calendar::months(month);
    return static_cast<int>((calendar::sys_days(inMonth / 1) - origin).count()) + day;
}

std::int64_t util::getNowDateLongTime() {
    return timeValue(now());
}

std::int64_t util::getLongTime(const std::string& text) {
    return timeValue(parse(text, dateTimeFormat));
}

std::int64_t util::getNowTimeYMD() {
    return startOfDay(now());
}

std::int64_t util::getLongTimeYMD(const std::string& text) {
    return startOfDay(parse(text, dateFormat));
}

int util::getIntervalDay(const std::string& text) {
    return text.empty() ? 0 : dayNumber(now()) - dayNumber(parse(text, dateTimeFormat));
}

char util::toUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string util::makeUpper(const std::string& text) {
    std::string upper = text;
    std::ranges::transform(upper, upper.begin(), toUpper);
    return upper;
}

bool util::hasLower(const std::string& text) {
    return makeUpper(text) != text;
}

std::string util::MD5(const char* text) {
    return CryptoUtil::MD5String(text, static_cast<int>(std::strlen(text)));
}

int util::hex_char_value(char c) {
    int value = 0;
    std::from_chars(&c, &c + 1, value, 16);
    return value;
}

int util::hex_to_decimal(const char* text, int length) {
    unsigned value = 0;
    for (int i = 0; i < length; ++i) value = value * 16 + hex_char_value(text[i]);
    return static_cast<int>(value);
}

std::string util::formatPngPath(int level, std::string dir, std::string name) {
    return dir.empty() ? engine::format("level%d/%s.png", level, name.c_str())
                       : engine::format("level%d/%s/%s.png", level, dir.c_str(), name.c_str());
}

engine::Action util::createAnimateWithInfos(int level, std::string dir, std::string prefix, int last, float delay,
                                            int first) {
    std::vector<std::string> pictures;
    for (int frame = first; frame <= last; ++frame) {
        pictures.push_back(engine::format("level%d/%s/%s%02d.png", level, dir.c_str(), prefix.c_str(), frame));
    }
    return engine::action::frames(std::move(pictures), delay, true);
}
