#pragma once

#include "model/Courses.h"
#include "ui/AvatarNode.h"
#include "ui/RowNode.h"

/// The base of five cards that sum a class up in one row, beginning with its students' names. No screen uses them.
class ClassSummaryNode : public RowNode {
protected:
    static constexpr Color good = color::accent.withAlpha(225);
    static constexpr Color bad = color::alarm.withAlpha(225);

    void addNames(AvatarNode::Style style, const std::string& placeholder);
    /// Keeps the class and shows its names. False while the card is not built.
    bool takeCourse(const StudentClassItem& course, const std::string& description);
    void showAvatars() { names_->setAvatarSet(course_.course_student_list, AvatarKind_student); }
    /// The begin over the duration, both ending at `right`.
    void addTimes(float right, float gap);
    void showTimes();
    /// The whole card as a button, through which the list below still gets the touch.
    Button* addCardButton(const std::string& name);

    StudentClassItem course_;
    AvatarNode* names_ = nullptr;

private:
    Label* clock_ = nullptr;
    Label* duration_ = nullptr;
};
