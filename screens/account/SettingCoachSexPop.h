/*
 * Declares a two-row editor that keeps its choice as a pointer to the marked row, not as a Sex
 * value.
 */
#pragma once

#include "ui/ValueEditorLayer.h"

/// Edits the user's sex.
class SettingCoachSexPop : public ValueEditorLayer {
public:
    static const LayerPop number;
    static SettingCoachSexPop* create() { return engine::create<SettingCoachSexPop>(); }

    bool init() override;
    void touchEvent(Node* sender, TouchPhase phase) override;

private:
    AutoTextField* addChoice(const std::string& name, const std::string& title);
    void choose(AutoTextField* row);
    void save() override;

    AutoTextField* male_ = nullptr;
    AutoTextField* female_ = nullptr;
    // Equals male_ or female_ once init has run; save compares it with male_.
    AutoTextField* selected_ = nullptr;
};
