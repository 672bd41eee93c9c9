#pragma once

#include "ui/cells/StepperNode.h"

/// One movement of the plan that is being edited: its name, three steppers and a delete button. Its tag is the
/// movement's `course_movement_id`. Deleting is left to the screen, which is asked by notification.
class PlanCardNode : public RowNode {
public:
    /// Which notification the delete button posts.
    enum DeleteType : int { silent = 0, classItem = 1, advanceItem = 2 };

    void setTitleTxt(const std::string& text);
    void setDeleteType(int type) { deleteType_ = type; }
    /// After the tag is set. `list` is a `PlanList`.
    void setClassContent(const ClassInfoItem& movement, int list) { steppers_.fill(movement, tag(), list); }

protected:
    /// In the top right corner.
    Button* addDeleteButton(const std::string& picture, float side);

    Label* title_ = nullptr;
    MovementSteppers steppers_;

private:
    void askForDeletion() const;

    int deleteType_ = silent;
};
