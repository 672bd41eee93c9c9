#pragma once

#include <string>

#include "ui/RowNode.h"

/// A row that shows a movement's name, its sets, and its amount behind an icon for counting or for time.
class MovementRowNode : public RowNode {
public:
    void setTitle(const std::string& text);
    void setRepeat(const std::string& text);
    void setValue(const std::string& text);
    /// A `UnitType`.
    void setType(int type);

protected:
    /// The two icons by their left edges, each followed by its figure.
    void addFigures(Node* parent, float loopX, float typeX, const std::string& repeat, const std::string& value);

    Label* title_ = nullptr;
    ImageView* loopIcon_ = nullptr;
    Label* repeat_ = nullptr;
    ImageView* typeIcon_ = nullptr;
    Label* value_ = nullptr;
};
