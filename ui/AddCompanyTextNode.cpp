/*
 * Stacks two centred labels, the lower one starting where the caption's height ends; text set
 * before initContentView has made them is dropped, because nothing stores it.
 */
#include "ui/AddCompanyTextNode.h"

void AddCompanyTextNode::initContentView() {
    caption_ = ui::addLabel(this, " ", style::smallMuted, anchor::middleTop, {width() / 2, height()});
    unit_ =
        ui::addLabel(this, "( )", style::tinyMuted, anchor::middleTop, {width() / 2, height() - caption_->height()});
}

void AddCompanyTextNode::setTextContent(const std::string& caption, const std::string& unit) {
    if (!caption_) return;
    caption_->setText(caption);
    unit_->setText(format("(%s)", unit.c_str()));
}
