#pragma once

#include "model/Courses.h"
#include "ui/RowNode.h"

class AvatarNode;

/// A booked class: its name and students on the left, its time and coach in a column on the right.
class ClassCardNode : public RowNode {
public:
    void setClassItem(const StudentClassItem& course);
    const StudentClassItem& classItem() const { return course_; }

protected:
    /// The column ends at the arrow at first.
    void addContent();
    void setColumnEdge(float right);
    virtual std::string coachText() const { return "授课教练：" + course_.coach.nickname; }

    ImageView* arrow_ = nullptr;

private:
    StudentClassItem course_;
    AvatarNode* names_ = nullptr;
    Label* expired_ = nullptr;
    Label* time_ = nullptr;
    Label* date_ = nullptr;
    Label* coach_ = nullptr;
};
