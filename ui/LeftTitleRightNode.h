#pragma once

#include "ui/RowNode.h"

/// A title between two arrows, for stepping through periods. It is given its touch name before its size.
class LeftTitleRightNode : public RowNode {
public:
    /// The tags of the arrows.
    enum Arrow { previous = 99, next = 101 };

    static LeftTitleRightNode* create() { return RowNode::create<LeftTitleRightNode>(""); }
    void initContentView() override;

    /// The name of both arrows.
    void setButtonTouchName(std::string name) { buttonTouchName_ = std::move(name); }
    /// Hears of a tap on either arrow.
    void addButtonTouchEventListener(TouchCallback callback) { callback_ = std::move(callback); }
    void setTitle(const std::string& text);

private:
    Button* addArrow(Arrow arrow, float x);
    void touchEvent(Node* sender, TouchPhase phase);

    TouchCallback callback_;
    std::string buttonTouchName_;
    Label* title_ = nullptr;
};
