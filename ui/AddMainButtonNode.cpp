/*
 * Puts a centred text on a row button and hands both to a countdown, which also answers whether
 * the button is ready. The first icon turns the centred layout into an icon with the text after
 * it, and every later text is placed again to suit.
 */
#include "ui/AddMainButtonNode.h"

namespace {

constexpr Color readyColor = color::accent.withAlpha(225);
constexpr float iconX = 294;
constexpr float textX = 344;

}  // namespace

void AddMainButtonNode::initContentView() {
    button_ = addRowButton();
    button_->setPressZoom(true);
    text_ = ui::addLabel(button_, " ", {font::regular, 28, readyColor}, anchor::middle, button_->center());
    // Needs the button and the text, so it comes after both are made.
    countdown_.attach(button_, text_, color::secondary, readyColor);
}

void AddMainButtonNode::onExit() {
    RowNode::onExit();
    countdown_.halt();
}

void AddMainButtonNode::setTextItem(const std::string& text) {
    if (!text_) return;
    text_->setText(text);
    if (icon_) placeTextAfterIcon();
}

void AddMainButtonNode::setIconItem(const std::string& picture) {
    if (icon_) {
        icon_->setPicture(picture);
    } else if (button_) {
        icon_ = ui::addImage(button_, picture, anchor::middleLeft, {iconX, height() / 2});
        placeTextAfterIcon();
    }
}

void AddMainButtonNode::placeTextAfterIcon() {
    text_->setColor(color::text);
    // The text is anchored by its middle: at 100 wide its centre goes to 394, which keeps its left
    // edge at 344 for any length.
    text_->setX(textX + text_->width() / 2);
}

void AddMainButtonNode::setAddBtnCallback(const std::string& name, TouchCallback callback) {
    ui::bind(button_, name, std::move(callback));
}
