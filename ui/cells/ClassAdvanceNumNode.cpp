/*
 * Builds the stepper with its title on top and the value between the buttons, and writes the unit
 * in brackets behind the caption.
 */
#include "ui/cells/ClassAdvanceNumNode.h"

void ClassAdvanceNumNode::initContentView() {
    constexpr float line = 20;
    title_ = ui::addLabel(this, "单组次数(单位)", style::caption, anchor::middleTop, size().at(anchor::middleTop));
    valueLabel_ = ui::addLabel(this, "--", style::small, anchor::middle, {width() / 2, line});
    addButtons(80, line);
}

void ClassAdvanceNumNode::showTitle(const std::string& caption, const std::string& unit) {
    title_->setText(caption + "(" + unit + ")");
}
