// The part of LogicMgr that finds classes, and the free time between them, among the classes by day.

#include <algorithm>
#include <span>

#include "app/LogicMgr.h"
#include "model/DateTime.h"
#include "platform/engine/Format.h"

namespace {

// Answers questions about one day's classes by scanning dayClassMap under the text key that dayKey
// builds, and does small sums on date texts. Times of day are minutes since midnight, so a class
// from 9:00 to 10:00 runs from 540 to 600. A day without an entry counts as a day without classes.
constexpr int openingMinute = 6 * 60;
constexpr int closingMinute = 23 * 60;
constexpr int shortestClassMinutes = 30;

// The span views the list inside dayClassMap, so it must not be kept across a change to that list.
std::span<const StudentClassItem> classesOn(const LogicMgr& logic, int year, int month, int day) {
    const auto found = logic.dayClassMap.find(LogicMgr::dayKey(year, month, day));
    if (found == logic.dayClassMap.end()) return {};
    return found->second;
}

std::time_t localTime(const std::string& text) {
    std::tm time{};
    LogicMgr::formatTimeString(text, time);
    // Lets mktime work out whether summer time applies; the zero from the initialiser would claim
    // standard time.
    time.tm_isdst = -1;
    return std::mktime(&time);
}

}  // namespace

std::string LogicMgr::dayKey(int year, int month, int day) {
    return engine::format("%d-%02d-%02d", year, month, day);
}

// Without a match the caller gets the shared editClassItem, so writes through the reference land
// there.
StudentClassItem& LogicMgr::findStudentClassItem(const std::string& dayKey, int courseId) {
    const auto day = dayClassMap.find(dayKey);
    if (day == dayClassMap.end()) return editClassItem;
    const auto course = std::ranges::find(day->second, courseId, &StudentClassItem::course_id);
    return course == day->second.end() ? editClassItem : *course;
}

int LogicMgr::getMinutesWithDate(int year, int month, int day, int hour, int minute, bool toEnd) const {
    const int moment = hour * 60 + minute;
    for (const StudentClassItem& course : classesOn(*this, year, month, day)) {
        // The end is exclusive: at 600, between classes 540-600 and 600-660, the later one
        // matches.
        if (course.begin_minute <= moment && moment < course.end_minute) {
            return toEnd ? course.end_minute : course.begin_minute;
        }
    }
    return moment;
}

int LogicMgr::getMaxMinutesWithDate(int year, int month, int day, int hour, int minute, bool minus30, bool skipCourse,
                                    int courseId) const {
    const int moment = hour * 60 + minute;
    int latest = closingMinute;
    for (const StudentClassItem& course : classesOn(*this, year, month, day)) {
        if (skipCourse && (course.course_id == courseId || course.begin_minute == moment)) continue;
        if (course.begin_minute >= moment) latest = std::min(latest, course.begin_minute);
    }
    // With moment 600 and the next class at 660 this gives 660, or 630 with minus30; a class at
    // 610 gives 580, which is before the moment.
    return minus30 ? latest - shortestClassMinutes : latest;
}

int LogicMgr::getMinMinutesWithDate(int year, int month, int day, int hour, int minute, bool, bool skipCourse,
                                    int courseId) const {
    const int moment = hour * 60 + minute;
    int earliest = openingMinute;
    for (const StudentClassItem& course : classesOn(*this, year, month, day)) {
        // A skipped class no longer bounds the gap, be it the given course or one ending exactly
        // at the moment.
        if (skipCourse && (course.course_id == courseId || course.end_minute == moment)) continue;
        if (course.end_minute <= moment) earliest = std::max(earliest, course.end_minute);
    }
    return earliest;
}

std::string LogicMgr::getEndTime(const std::string& begin) {
    if (begin.empty()) return {};
    DateTime time = DateTime::parse(begin);
    ++time.hour;
    return dayKey(time.year, time.month, time.day) + " " + time.clock();
}

void LogicMgr::formatTimeString(const std::string& text, std::tm& time) {
    strptime(text.c_str(), "%Y-%m-%d %H:%M:%S", &time);
}

int LogicMgr::calcTimeSpace(const std::string& from, const std::string& to) {
    // In seconds, and negative when to is before from.
    return static_cast<int>(localTime(to) - localTime(from));
}
