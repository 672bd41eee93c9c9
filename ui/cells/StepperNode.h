#pragma once

#include <array>
#include <string>

#include "model/Courses.h"
#include "ui/RowNode.h"

/// Which of `LogicMgr`'s plans a stepper writes to.
enum PlanList : int { PlanList_none = 0, PlanList_edited = 1, PlanList_live = 2 };

/// One number of one movement between a minus and a plus button. A tap steps it and holding repeats; every step goes
/// straight into the plan. Its tag is its kind.
class StepperNode : public RowNode {
public:
    enum Kind : int { amount = 1, sets = 2, weight = 3 };

    void setClassContent(int kind, int value, int step, int maximum, const std::string& unit);
    void setClassContent(int kind, float value, float step, float maximum, const std::string& unit);
    /// The `course_movement_id` of the movement.
    void setParentTag(int tag) { parentTag_ = tag; }
    /// A `PlanList`.
    void setType(int list) { list_ = list; }
    int getType() const { return list_; }

protected:
    /// Centred on the left and right edges.
    void addButtons(float side, float y);
    virtual void showTitle(const std::string& caption, const std::string& unit) = 0;
    virtual std::string weightText(float load) const = 0;

    Label* valueLabel_ = nullptr;

private:
    enum class Direction { add, reduce };

    template <class Number>
    struct Range {
        Number value = 0;
        Number step = 0;
        Number maximum = 0;

        void move(Direction direction);
    };

    void touchEvent(Button& button, Direction direction, TouchPhase phase);
    void updateTime(const Button& button, Direction direction);
    void updateValue(Direction direction);
    void showValue();
    void setClassListValue() const;

    int kind_ = 0;
    Range<int> count_;
    Range<float> load_;
    int parentTag_ = 0;
    int list_ = PlanList_none;
    int heldTicks_ = 0;
};

/// The three steppers of a movement: amount per set, sets and weight.
class MovementSteppers {
public:
    /// Side by side, `spacing` from centre to centre.
    template <class Stepper>
    void add(Node* parent, Vec2 first, float spacing, int z = 0) {
        for (int i = 0; i < std::ssize(steppers_); ++i) {
            steppers_[i] = ui::place(parent, RowNode::create<Stepper>("class_item_bg.png", Stepper::usualSize),
                                     first + Vec2(spacing * i, 0), z);
            steppers_[i]->setTag(StepperNode::amount + i);
        }
    }
    void fill(const ClassInfoItem& movement, int parentTag, int list);
    void setVisible(bool visible);

private:
    std::array<StepperNode*, 3> steppers_{};
};
