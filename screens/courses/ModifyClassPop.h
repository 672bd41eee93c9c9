#pragma once

#include "ui/BaseLayer.h"

class AutoTextField;

/// A sketch of a class editor with fixed texts, whose one item leads to the training item picker. It has no number.
class ModifyClassPop : public BaseLayer {
public:
    static ModifyClassPop* create() { return engine::create<ModifyClassPop>(); }

    bool init() override;
    void touchEvent(Node* sender, TouchPhase phase) override;

private:
    AutoTextField* addField(int index, const std::string& caption, EditBox::InputMode mode);
    void addContent(float top);
};
