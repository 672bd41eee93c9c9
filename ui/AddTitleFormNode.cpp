/*
 * Lays out a title row whose button is made by the first setTitleButton call; later calls only
 * bind a new callback to that button, so they never stack a second one over the row.
 */
#include "ui/AddTitleFormNode.h"

void AddTitleFormNode::initContentView() {
    addTopRule();
    title_ = ui::addLabel(this, " ", style::bodyStrong, anchor::middleLeft, {40, height() / 2});
    addBottomRule();
}

void AddTitleFormNode::setTextContent(const std::string& text) {
    if (title_) title_->setText(text);
}

void AddTitleFormNode::setRightIcon(const std::string& picture) {
    ui::addImage(this, picture, anchor::middleRight, {width() - 40, height() / 2});
}

void AddTitleFormNode::setTitleButton(const std::string& name, TouchCallback callback) {
    if (!button_) button_ = addRowButton();
    button_->setPressZoom(true);
    ui::bind(button_, name, std::move(callback));
}
