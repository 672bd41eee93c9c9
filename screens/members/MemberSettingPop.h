#pragma once

#include "ui/ValueEditorLayer.h"

/// The base of the pops that change one picked value of a member's record.
class MemberSettingPop : public ValueEditorLayer {
public:
    void touchEvent(Node* sender, TouchPhase phase) override;

protected:
    bool initPop(const std::string& title, const std::string& buttonName);
    void setValue(const std::string& text, int studentId);
    std::string value() const;
    /// Shows a picker's answer, which can then be saved.
    void showPicked(const std::string& text);

    virtual void openPicker() = 0;
    /// After the save, the notification `announcement` carries the value.
    void update(int sourceId, const std::string& registerDate, const char* announcement);

private:
    AutoTextField* valueField_ = nullptr;
    std::string buttonName_;
    int studentId_ = 0;
};
