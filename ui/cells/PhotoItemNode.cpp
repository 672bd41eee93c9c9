/*
 * Builds the album row and keeps its date label up to date; a tap on a sender with the right name
 * opens a layer instead of going through the row's own content.
 */
#include "ui/cells/PhotoItemNode.h"

#include "app/LayerPop.h"
#include "ui/LayerMgr.h"

void PhotoItemNode::initContentView() {
    const float middle = height() / 2;
    const auto* icon = ui::addImage(this, "photo_icon.png", anchor::middleLeft, {26, middle});
    ui::addLabel(this, "身体相册", style::small, anchor::middleLeft, {icon->frame().right() + 16, middle});
    const auto* arrow = ui::addImage(this, "arrow_right.png", anchor::middleRight, {width(), middle});
    time_ = ui::addLabel(this, "", style::captionSecondary, anchor::middleRight, {arrow->frame().x, middle});
    // A placeholder until a date is set; it needs `time_` to exist, since the setter ignores a
    // missing label.
    setPhotoTime("----.--.--");
}

void PhotoItemNode::setPhotoTime(const std::string& time) {
    if (time_) time_->setText("上次更新时间：" + time);
}

void PhotoItemNode::touchEvent(Node* sender, TouchPhase phase) {
    if (ui::tappedName(sender, phase) == "beike") layers().showLayerWithIndex(LayerPop_AddNewClassPop, true);
}
