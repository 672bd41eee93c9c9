#pragma once

#include "ui/CodeCountdown.h"
#include "ui/RowNode.h"

/// A row that is one big button, with a text and perhaps an icon. It can count down to the next verification code.
class AddMainButtonNode : public RowNode {
public:
    void initContentView() override;
    void onExit() override;

    void setTextItem(const std::string& text);
    void setIconItem(const std::string& picture);
    void setAddBtnCallback(const std::string& name, TouchCallback callback);

    void startCountdown() { countdown_.start(); }
    void overCountdown() { countdown_.finish(); }
    /// Whether the button is enabled.
    bool menuItemState() const { return countdown_.isReady(); }

private:
    void placeTextAfterIcon();

    Button* button_ = nullptr;
    Label* text_ = nullptr;
    ImageView* icon_ = nullptr;
    CodeCountdown countdown_;
};
