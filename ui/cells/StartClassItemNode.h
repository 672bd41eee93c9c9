#pragma once

#include <string>

#include "ui/RowNode.h"

/// A movement of a class that is about to start, or of its report: name and training over amount, sets and weight.
class StartClassItemNode : public RowNode {
public:
    void initContentView() override;

    void setTitle(const std::string& text);
    void setTarget(const std::string& text);
    void setValue(const std::string& value, const std::string& unit) { value_.show(value, unit); }
    void setRepeat(const std::string& value, const std::string& unit) { repeat_.show(value, unit); }
    void setWeight(const std::string& value, const std::string& unit) { weight_.show(value, unit); }
    /// A `UnitType`; the row looks the same for each.
    void setType(int) {}

    /// Everything at once, from a `ClassInfoItem` or a `movement_data`.
    template <class Movement>
    void setMovement(const Movement& movement) {
        setTitle(movement.movement_name);
        setTarget(movement.training_name);
        setValue(std::to_string(movement.value), movement.unit);
        setRepeat(std::to_string(movement.repetition), "组");
        setWeight(format("%.1f", movement.weight), movement.weight_unit);
    }

private:
    struct Figure {
        Label* value = nullptr;
        Label* unit = nullptr;

        void show(const std::string& valueText, const std::string& unitText);
    };

    Figure addFigure(const std::string& text, float x);

    Label* title_ = nullptr;
    Label* target_ = nullptr;
    Figure value_;
    Figure repeat_;
    Figure weight_;
};
