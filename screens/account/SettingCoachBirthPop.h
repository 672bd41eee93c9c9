/*
 * Declares an editor in which the date is picked, not typed; the row holds the date between
 * picking and saving.
 */
#pragma once

#include "ui/ValueEditorLayer.h"

/// Edits the user's birthday with the date picker.
class SettingCoachBirthPop : public ValueEditorLayer {
public:
    static const LayerPop number;
    static SettingCoachBirthPop* create() { return engine::create<SettingCoachBirthPop>(); }

    bool init() override;
    void touchEvent(Node* sender, TouchPhase phase) override;

private:
    void showBirthday(const std::string& date);
    void pickBirthday();
    void updateBirth(const Payload& date);
    void save() override;

    AutoTextField* row_ = nullptr;
};
