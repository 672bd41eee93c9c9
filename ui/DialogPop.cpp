/*
 * Shows a question on a panel, over a layer that covers the visible area and blocks touches. init
 * builds the panel with empty texts and a disabled backdrop button; a showDialog then fills the
 * texts, adds the answer buttons and keeps the callbacks. Backdrop and answers share touchEvent,
 * which picks the callback by name and then removes the dialog. Each showDialog adds buttons and
 * grows the panel again, so one dialog serves one question.
 */
#include "ui/DialogPop.h"

#include <algorithm>

#include "ui/VisibleRect.h"
#include "ui/Widgets.h"

namespace {

constexpr Color confirmColor{196, 0, 43};
constexpr char backdropName[] = "dialogCancel";
/// Left and right of the message together.
constexpr float messageMargin = 150;

}  // namespace

bool DialogPop::init() {
    setSize(VisibleRect::size());
    blockTouches();
    backdrop_ = ui::addButton(this, {.name = backdropName, .size = size(), .position = center()},
                              std::bind_front(&DialogPop::touchEvent, this));
    backdrop_->setTouchEnabled(false);

    panel_ = ui::addImage(this, "dialog_msg.png", anchor::middle, center(), 1);
    // Only this core of 2 by 2 stretches both ways, so the corners keep their shape when showTexts
    // enlarges the panel.
    panel_->setNineSlice(Rect(panel_->center() + Vec2(-1, 4), {2, 2}));
    title_ = ui::addLabel(panel_, "", {font::standard, 38, color::black}, anchor::middleBottom, {});
    // Anchored at its bottom, so further lines grow upwards into the height that showTexts adds.
    message_ = ui::addLabel(panel_, "", {font::standard, 32, color::black}, anchor::middleBottom,
                            panel_->center() + Vec2(0, 25));
    return true;
}

void DialogPop::showDialog(const std::string& title, const std::string& message, const std::string& middleText,
                           bool tapOutsideCancels, TouchCallback middleCallback, TouchCallback cancelCallback) {
    // Has to come first, because the buttons take their width and position from the resized panel.
    showTexts(title, message, tapOutsideCancels);
    addAnswer("dialogMiddle", "middle", middleText, confirmColor, anchor::middleBottom, panel_->width() - 4);
    answerCallback_ = std::move(middleCallback);
    cancelCallback_ = std::move(cancelCallback);
}

void DialogPop::showDialog(const std::string& title, const std::string& message, const std::string& leftText,
                           const std::string& rightText, bool tapOutsideCancels, TouchCallback callback, TouchCallback,
                           TouchCallback cancelCallback) {
    showTexts(title, message, tapOutsideCancels);
    addAnswer("dialogLeft", "left", leftText, confirmColor, anchor::bottomRight, panel_->width() / 2 - 4);
    addAnswer("dialogRight", "right", rightText, color::black, anchor::bottomLeft, panel_->width() / 2 - 4);
    answerCallback_ = std::move(callback);
    cancelCallback_ = std::move(cancelCallback);
}

void DialogPop::showTexts(const std::string& title, const std::string& message, bool tapOutsideCancels) {
    backdrop_->setTouchEnabled(tapOutsideCancels);
    // Read while the text is still empty, as the height of one line, so that only further lines
    // add to the panel.
    const float lineHeight = message_->height();
    title_->setText(title);
    message_->setText(message);

    // On a layer 1000 wide with a panel of 500, a message 600 wide gives a panel of 750. One of
    // 900 would need 1050, is held at 850, and wraps at 700.
    const float panelWidth = std::max(panel_->width(), std::min(message_->width() + messageMargin, 0.85f * width()));
    message_->setMaxLineWidth(panelWidth - messageMargin);
    message_->setX(panelWidth / 2);
    // An empty title keeps its line, so that every dialog has the same room above its message.
    panel_->setSize({panelWidth, panel_->height() + message_->height() - lineHeight + title_->height() + 25});
    title_->setPosition({panelWidth / 2, panel_->height() - title_->height() - 35});
}

void DialogPop::addAnswer(const std::string& name, const std::string& side, const std::string& title, Color color,
                          Vec2 anchor, float width) {
    ui::addButton(panel_,
                  {.name = name,
                   .picture = "dialog_" + side + "_normal.png",
                   .pressed = "dialog_" + side + "_pressed.png",
                   .size = Size(width, 0),
                   .title = title,
                   .style = {font::standard, 28, color},
                   .anchor = anchor,
                   .position = {panel_->width() / 2, 3}},
                  std::bind_front(&DialogPop::touchEvent, this));
}

void DialogPop::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    // The backdrop and the answers all have this prefix; any other name leaves the dialog open.
    if (!name.starts_with("dialog")) return;
    if (const TouchCallback& callback = name == backdropName ? cancelCallback_ : answerCallback_)
        callback(sender, phase);
    // Comes last, since removal may free the dialog together with the callback and its sender. It
    // also runs when no callback was given.
    destoryDialog();
}
