/*
 * Shows a package's name at the left and its summary at the right; setProductItem changes nothing
 * until the content is built.
 */
#include "ui/cells/CourseItemNode.h"

void CourseItemNode::initContentView() {
    const float middle = height() / 2;
    name_ = ui::addLabel(this, "--", style::largeStrong, anchor::middleLeft, {26, middle});
    summary_ = ui::addLabel(this, "--", style::body, anchor::middleRight, {width() - 26, middle});
}

void CourseItemNode::setProductItem(const ProductItem& draft) {
    if (!name_) return;
    name_->setText(draft.product_name);
    summary_->setText(draft.subtitle);
}
