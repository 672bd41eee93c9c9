#pragma once

#include <string>

#include "ui/Look.h"

/// The modal question box, with one button or two. Screens get it from `LayerMgr::showDialog`.
class DialogPop : public ColorLayer {
public:
    static DialogPop* create() { return engine::create<DialogPop>(); }
    bool init() override;

    void showDialog(const std::string& title, const std::string& message, const std::string& middleText,
                    bool tapOutsideCancels, TouchCallback middleCallback, TouchCallback cancelCallback);
    /// Both buttons call `callback`, which tells them apart by the sender's name; the second callback is not used.
    void showDialog(const std::string& title, const std::string& message, const std::string& leftText,
                    const std::string& rightText, bool tapOutsideCancels, TouchCallback callback,
                    TouchCallback secondCallback, TouchCallback cancelCallback);
    void touchEvent(Node* sender, TouchPhase phase);
    void destoryDialog() { removeFromParent(); }

private:
    void showTexts(const std::string& title, const std::string& message, bool tapOutsideCancels);
    void addAnswer(const std::string& name, const std::string& side, const std::string& title, Color color, Vec2 anchor,
                   float width);

    Button* backdrop_ = nullptr;
    ImageView* panel_ = nullptr;
    Label* title_ = nullptr;
    Label* message_ = nullptr;
    TouchCallback answerCallback_;
    TouchCallback cancelCallback_;
};
