/*
 * Turns the edited date and clock times into the whole moments that the pickers work with, and
 * their answers back into clock times. showPicker opens a picker with bounds worked out from the
 * current values, and observePickers receives the answer as a notice and updates the object.
 * Nothing reaches LogicMgr until store or storePicked is called. Bounds are reckoned in minutes
 * since midnight and become text through clockAt.
 */
#include "screens/courses/BookedTime.h"

#include <algorithm>

#include "base/regexmatch.h"
#include "base/util.h"
#include "model/DateTime.h"
#include "platform/engine/Format.h"
#include "screens/Screen.h"

namespace {

constexpr char earliestBegin[] = "06:00";
constexpr char latestBegin[] = "22:30";
/// Stands in for a missing begin when an end is proposed.
constexpr char lastFullHour[] = "22:00";
constexpr int shortestMinutes = 30;
constexpr int usualMinutes = 60;
constexpr int endPickerInterval = 3600;

// Takes minutes since midnight and does not wrap at the end of the day: 1350 gives "22:30" and
// 1440 gives "24:00".
std::string clockAt(int minute) {
    return engine::format("%02d:%02d", minute / 60, minute % 60);
}

/// "%Y-%m-%d %H:%M" on the course's day, or today while it has none.
std::string moment(const BookedTime& time, const std::string& clock) {
    return (time.date.empty() ? util::getNowDate() : time.date) + " " + clock;
}

DateTime beginOr(const BookedTime& time, const char* fallback) {
    return DateTime::parse(moment(time, time.begin.empty() ? fallback : time.begin));
}

// The result counts minutes since midnight, like minuteOfDay(), so it can be compared with that
// and passed to clockAt.
int latestEnd(const DateTime& begin, int courseId) {
    return logic().getMaxMinutesWithDate(begin.year, begin.month, begin.day, begin.hour, begin.minute, false,
                                         courseId != 0, courseId);
}

void showBeginPicker(const BookedTime& time) {
    logic().showClassTimePicker(moment(time, earliestBegin),
                                moment(time, time.begin.empty() ? earliestBegin : time.begin),
                                moment(time, latestBegin), notice::updateClassTimeBegin, 0);
}

void showEndPicker(const BookedTime& time) {
    const DateTime begin = beginOr(time, earliestBegin);
    // The end is at least half an hour after the begin: 09:00 is minute 540, so the picker starts
    // at 570, "09:30". Without a begin it counts from 06:00.
    logic().showClassTimePicker(moment(time, clockAt(begin.minuteOfDay() + shortestMinutes)),
                                moment(time, time.end.empty() ? time.proposedEnd() : time.end),
                                moment(time, clockAt(latestEnd(begin, time.courseId))), notice::updateClassTimeEnd,
                                endPickerInterval);
}

}  // namespace

BookedTime BookedTime::edited(int courseId) {
    const ClassDataItem& data = logic().editClassData;
    // Filled by position, so this order must match the order of the fields in BookedTime.
    return {courseId, data.date_text, data.begin_text, data.end_text};
}

void BookedTime::store() const {
    ClassDataItem& data = logic().editClassData;
    data.date_text = date;
    data.begin_text = begin;
    data.end_text = end;
}

void BookedTime::storePicked() const {
    store();
    // The stamps are built from the date, so without one nothing may be passed on to the booking.
    if (courseId == 0 && !date.empty()) applyTo(logic().editClassItem);
}

// A time that is still empty is skipped, and the course keeps the one it had. The date is not
// checked here, so the caller must have one.
void BookedTime::applyTo(StudentClassItem& course) const {
    if (!begin.empty()) course.set_ocourse_bespeak_begin_time(beginStamp());
    if (!end.empty()) course.set_ocourse_bespeak_end_time(endStamp());
}

void BookedTime::showPicker(const std::string& name) const {
    if (name == "date") logic().showBirthPicker(regexmatch::filterNullCharacter(date), notice::updateClassDate, true);
    if (name == "begin") showBeginPicker(*this);
    if (name == "end") showEndPicker(*this);
}

void BookedTime::observePickers(engine::Node& screen, std::function<void()> onChanged) {
    // The inner lambda outlives this call and therefore copies the setter and onChanged. A notice
    // without an answer changes nothing and does not call onChanged.
    const auto observe = [&](const char* name, auto take) {
        screen.observe(name, [take, onChanged](const engine::Payload& answer) {
            if (!answer) return;
            take(*answer);
            onChanged();
        });
    };
    observe(notice::updateClassDate, [this](const std::string& day) { date = day; });
    observe(notice::updateClassTimeEnd, [this](const std::string& text) { end = DateTime::parse(text).clock(); });
    // The begin must be set first, since proposedEnd reads it. The proposal replaces any end that
    // was picked earlier.
    observe(notice::updateClassTimeBegin, [this](const std::string& text) {
        begin = DateTime::parse(text).clock();
        end = proposedEnd();
    });
}

std::string BookedTime::proposedEnd() const {
    const DateTime from = beginOr(*this, lastFullHour);
    // A begin at 09:00 is minute 540 and proposes 600, "10:00"; if the latest end is 585, it
    // proposes "09:45".
    return clockAt(std::min(from.minuteOfDay() + usualMinutes, latestEnd(from, courseId)));
}
