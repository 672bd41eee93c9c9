#pragma once

#include "model/Courses.h"
#include "ui/Widgets.h"

class AvatarNode;

/// The head of a list of movements: the coach (button "change"), the students (button "student"), the three figures
/// of the training target, and the list's caption. The room above the coach's row is left to the screen.
class CourseSummaryNode : public Panel {
public:
    struct Layout {
        float height;
        float coachRowBottom;
        float coachRowHeight;
        float avatarY;  ///< Inside the coach's row.
    };

    static CourseSummaryNode* create(const Layout& layout, const TouchCallback& onTouch);

    /// Does nothing for a course without students.
    void showPeople(const StudentClassItem& course);
    /// From the data of a course info reply; a figure that it lacks stays as it is.
    void showFigures(json::View info);

private:
    Button* addRow(const std::string& name, const std::string& caption, const Rect& frame,
                   const TouchCallback& onTouch);
    void addCoachRow(const Layout& layout, const TouchCallback& onTouch);
    /// These two return the y down to which they reach.
    float addStudentsRow(float top, const TouchCallback& onTouch);
    float addFigures(float top);
    void addListCaption(float top);

    AvatarNode* coach_ = nullptr;
    Label* names_ = nullptr;
    Label* targetScore_ = nullptr;
    Label* duration_ = nullptr;
    Label* movementCount_ = nullptr;
};
