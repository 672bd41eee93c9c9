/*
 * Builds a row of placeholders and later replaces its three texts, which arrive ready to show, so
 * nothing is calculated or formatted here.
 */
#include "ui/cells/ShopReportListItemNode.h"

void ShopReportListItemNode::initContentView() {
    const float middle = height() / 2;
    period_ =
        ui::addLabel(this, "-", {font::semibold, 36, color::accent.withAlpha(225)}, anchor::middleLeft, {52, middle});
    // Opposite anchors keep title and value 5 above and 5 below the middle, whatever their
    // heights.
    title_ = ui::addLabel(this, "--", style::bodyMedium, anchor::bottomLeft, {122, middle + 5});
    value_ = ui::addLabel(this, "--", style::smallSecondary, anchor::topLeft, {122, middle - 5});
    ui::addImage(this, "arrow_right.png", anchor::middleRight, {width(), middle});
    ui::addImage(this, "mini_line.png", anchor::middleBottom, {width() / 2, 0});
}

void ShopReportListItemNode::setShopReportItem(const ShopReportItem& report) {
    if (!period_) return;
    period_->setText(report.type_name);
    title_->setText(report.title);
    value_->setText(report.value_text);
}
