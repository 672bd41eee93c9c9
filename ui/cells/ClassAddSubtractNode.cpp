/*
 * Builds the stepper with its value above the middle and its caption in a node of its own below,
 * and formats weights for it.
 */
#include "ui/cells/ClassAddSubtractNode.h"

#include <cmath>

#include "ui/AddCompanyTextNode.h"

void ClassAddSubtractNode::initContentView() {
    valueLabel_ = ui::addLabel(this, "---", style::figure, anchor::middleBottom, center() + Vec2(0, 20));
    addButtons(112, height() / 2);
    title_ = ui::place(this, RowNode::create<AddCompanyTextNode>("class_item_bg.png", {width(), 60}),
                       center() - Vec2(0, 40));
    title_->setAnchor(anchor::middleTop);
    title_->setTextContent("----", " ");
}

void ClassAddSubtractNode::showTitle(const std::string& caption, const std::string& unit) {
    title_->setTextContent(caption, unit);
}

std::string ClassAddSubtractNode::weightText(float load) const {
    // Cuts off further decimals where the format alone would round: 12.37 shows as 12.3, not 12.4.
    return format("%.1f", std::trunc(load * 10) / 10);
}
