/*
 * Turns touches on two buttons into steps of one number, shows it and writes it into a plan.
 * `setClassContent` loads amounts and sets into `count_` and weights into `load_`, without
 * touching the plan. The release of a button and the ticks of a held one both end in
 * `updateValue`, which moves the number, redraws it and stores it. `MovementSteppers` fills three
 * of these from one movement.
 */
#include "ui/cells/StepperNode.h"

#include <algorithm>

#include "app/LogicMgr.h"

namespace {

constexpr char repeatTimer[] = "repeat";
constexpr float tickSeconds = 0.1f;
// The first five ticks do nothing; the sixth, after about 0.6 seconds, makes the first repeated
// step, and ten a second follow.
constexpr int ticksBeforeRepeat = 5;

}  // namespace

// Adding stops at `maximum` and reducing at 0, even if the last step is a partial one: with step 5
// and maximum 20, 18 goes up to 20 and 3 goes down to 0.
template <class Number>
void StepperNode::Range<Number>::move(Direction direction) {
    // In doubles, and with no step backwards, so that no figure from the server can overflow.
    const double distance = std::max<double>(step, 0);
    value = static_cast<Number>(direction == Direction::add ? std::min<double>(value + distance, maximum)
                                                            : std::max<double>(value - distance, 0));
}

void StepperNode::addButtons(float side, float y) {
    const auto add = [&](const char* name, const char* symbol, float x, Direction direction) {
        auto* button =
            ui::addButton(this, {.name = name, .size = Size(side, side), .position = {x, y}, .z = 2, .swallow = false});
        button->setPressZoom(true);
        button->setTouchCallback([=, this](Node*, TouchPhase phase) { touchEvent(*button, direction, phase); });
        ui::addImage(button, symbol, anchor::middle, button->center());
    };
    add("reduce", "reduce_symbol.png", 0, Direction::reduce);
    add("add", "plus_symbol.png", width(), Direction::add);
}

void StepperNode::setClassContent(int kind, int value, int step, int maximum, const std::string& unit) {
    kind_ = kind;
    count_ = {value, step, maximum};
    // The numbers are stored before this check, so they are kept even if there is no label to show
    // them yet.
    if (!valueLabel_ || (kind != amount && kind != sets)) return;
    if (kind == sets) {
        showTitle("重复组数", "组");
    } else if (unit == "分" || unit == "秒") {
        showTitle("单组时间", unit);
    } else if (unit == "个") {
        showTitle("单组次数", unit);
    }
    showValue();
}

void StepperNode::setClassContent(int kind, float value, float step, float maximum, const std::string& unit) {
    kind_ = kind;
    load_ = {value, step, maximum};
    if (!valueLabel_ || kind != weight) return;
    showTitle("单组负重", unit);
    showValue();
}

// A new touch and an end both stop a running repeat first, so there is one timer at most. A tap
// steps on release; a phase other than began, moved or ended just stops the repeat.
void StepperNode::touchEvent(Button& button, Direction direction, TouchPhase phase) {
    if (phase == TouchPhase::moved) return;
    unschedule(repeatTimer);
    if (phase == TouchPhase::ended) updateValue(direction);
    if (phase != TouchPhase::began) return;
    heldTicks_ = 0;
    schedule(repeatTimer, tickSeconds, [this, &button, direction](float) { updateTime(button, direction); });
}

void StepperNode::updateTime(const Button& button, Direction direction) {
    // The finger has slid off, or the list has taken it over: scrolling must never change a plan.
    if (!button.isHighlighted()) return unschedule(repeatTimer);
    if (++heldTicks_ > ticksBeforeRepeat) updateValue(direction);
}

void StepperNode::updateValue(Direction direction) {
    if (kind_ >= amount && kind_ <= weight) {
        kind_ == weight ? load_.move(direction) : count_.move(direction);
        showValue();
    }
    setClassListValue();
}

// Needs `valueLabel_`, which `updateValue` doesn't check, so a subclass must set it before its
// buttons can be used.
void StepperNode::showValue() {
    valueLabel_->setText(kind_ == weight ? weightText(load_.value) : std::to_string(count_.value));
}

// Picks the field by tag, while `updateValue` picks the number by `kind_`, so the two must agree.
// `MovementSteppers` sees to that by tagging and filling the steppers in the same order.
void StepperNode::setClassListValue() const {
    if (list_ != PlanList_edited && list_ != PlanList_live) return;
    ClassDataItem& plan = list_ == PlanList_edited ? logic().editClassData : logic().liveClassData;
    for (ClassInfoItem& movement : plan.movements) {
        if (movement.course_movement_id != parentTag_) continue;
        if (tag() == amount) movement.setValue(count_.value);
        if (tag() == sets) movement.setRepetition(count_.value);
        if (tag() == weight) movement.setWeight(load_.value);
    }
}

void MovementSteppers::fill(const ClassInfoItem& movement, int parentTag, int list) {
    const auto [amount, sets, weight] = steppers_;
    // `add` sets all three steppers together, so checking the first is enough.
    if (!amount) return;
    amount->setClassContent(StepperNode::amount, movement.value, movement.interval, movement.max, movement.unit);
    sets->setClassContent(StepperNode::sets, movement.repetition, movement.repetition_interval, movement.max_repetition,
                          {});
    weight->setClassContent(StepperNode::weight, movement.weight, movement.weight_interval, movement.max_weight,
                            movement.weight_unit);
    for (StepperNode* stepper : steppers_) {
        stepper->setParentTag(parentTag);
        stepper->setType(list);
    }
}

void MovementSteppers::setVisible(bool visible) {
    for (StepperNode* stepper : steppers_) {
        if (stepper) stepper->setVisible(visible);
    }
}
