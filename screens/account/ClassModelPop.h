#pragma once

#include "ui/BaseLayer.h"

/// The page of version information. Nobody tells the app the newest and the current version, so those two stay blank.
class ClassModelPop : public BaseLayer {
public:
    static ClassModelPop* create() { return engine::create<ClassModelPop>(); }

    bool init() override;
    void touchEvent(Node* sender, TouchPhase phase) override;

private:
    /// Both stand below `y` and give their own lower edge.
    float addHeading(const std::string& text, float y);
    float addEntry(const std::string& caption, const std::string& value, float y);
};
