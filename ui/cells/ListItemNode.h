#pragma once

#include "ui/cells/MovementRowNode.h"
#include "ui/cells/StepperNode.h"

/// A movement in the live class, turned for a phone that is held sideways: a line of the plan, or one of the finish
/// panel with a tick and steppers. A tap on the tick posts `notice::updateChoiceClass`.
class ListItemNode : public MovementRowNode {
public:
    void initContentView() override;

    void setIndex(const std::string& text);
    /// Hides the index for good; the argument says whether the tick shows.
    void setEdit(bool edit);
    void setSelect(bool selected);
    bool isSelect() const { return selected_; }

    /// The planned numbers, as text.
    void setClassNumber(const ClassInfoItem& movement);
    /// The numbers as steppers, after the tag is set to the `course_movement_id`. `list` is a `PlanList`.
    void setClassContent(const ClassInfoItem& movement, int list);

private:
    void addTick();

    ImageView* background_ = nullptr;
    ImageView* tick_ = nullptr;
    Label* index_ = nullptr;
    Label* weight_ = nullptr;
    MovementSteppers steppers_;
    bool selected_ = false;
};
