#pragma once

#include <functional>
#include <string>

#include "model/Courses.h"
#include "platform/engine/Node.h"

/// The date, begin and end of a course while they are edited, and the pickers for them. The other classes of the day
/// bound the end. Each text is empty until it is known.
struct BookedTime {
    /// Those of `LogicMgr::editClassData`.
    static BookedTime edited(int courseId);
    /// Makes these the times of `LogicMgr::editClassData`.
    void store() const;
    /// Also gives them to the booking under way, if the course is a new one. A booked class keeps its times until the
    /// server has taken the new ones.
    void storePicked() const;
    void applyTo(StudentClassItem& course) const;

    /// For the button "date", "begin" or "end"; any other name is ignored.
    void showPicker(const std::string& name) const;
    /// Takes the pickers' answers for as long as the screen, which must hold this object, observes. A new begin also
    /// proposes a new end.
    void observePickers(engine::Node& screen, std::function<void()> onChanged);
    /// An hour after the begin, or sooner when the next class begins or the day ends.
    std::string proposedEnd() const;

    /// "%Y-%m-%d %H:%M:%S"
    std::string beginStamp() const { return date + " " + begin + ":00"; }
    std::string endStamp() const { return date + " " + end + ":00"; }

    int courseId = 0;   ///< 0 for a course that is not saved yet
    std::string date;   ///< "%Y-%m-%d"
    std::string begin;  ///< "%H:%M"
    std::string end;
};
