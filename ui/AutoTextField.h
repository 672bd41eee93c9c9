#pragma once

#include "ui/FormField.h"

/// The one-line input of the forms: an edit box, or a value that is picked after a tap, with a warning line below.
class AutoTextField : public FormField {
public:
    /// `editX` places the edit box or the value, from a point that each type chooses. Only `search` uses `bgWidth`.
    static AutoTextField* create(AutoTextFieldType type, float editWidth, float editX, float bgWidth = 0) {
        return engine::create<AutoTextField>(type, editWidth, editX, bgWidth);
    }
    using FormField::init;
    bool init(AutoTextFieldType type, float editWidth, float editX, float bgWidth);

    /// The caption is a text or an icon; each hides the other.
    void setLeftText(const std::string& text) override;
    void setLeftIcon(const std::string& picture);
    void setRightIcon(const std::string& picture);
    void setRightIconVisible(bool visible);

    /// Once. The item is hidden until `setSendSMSVisible`.
    void enableVerifyCode(std::function<void()> onTap);

protected:
    TextStyle valueStyle(bool muted) const override;

private:
    void addGround(float bgWidth);
    void addEntry(float editWidth, float editX);
    void addCaption(float editX);
    void addValue(float editX);

    AutoTextFieldType type_{};
};
