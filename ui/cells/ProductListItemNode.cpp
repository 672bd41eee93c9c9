/*
 * Fills a product row from a product, with name and price at the left and the type beside the
 * arrow. Text, colour and visibility are all set on each call, so a row can be filled again with
 * another product.
 */
#include "ui/cells/ProductListItemNode.h"

void ProductListItemNode::initContentView() {
    const TextStyle detail = style::captionSecondary;
    name_ = ui::addLabel(this, " ", style::bodyMedium, anchor::topLeft, {26, height() - 20});
    price_ = ui::addLabel(this, " ", detail, anchor::bottomLeft, {26, 26});
    const auto* arrow = ui::addImage(this, "arrow_right.png", anchor::middleRight, {width(), height() / 2});
    type_ = ui::addLabel(this, " ", detail, anchor::middleRight, arrow->frame().at(anchor::middleLeft));
    addBottomRule();
}

void ProductListItemNode::setProductItem(const ProductItem& product, int compact) {
    if (!name_) return;
    const bool onSale = product.sale_status == SaleStatus_onSale;
    name_->setText(product.product_name + (onSale ? "" : "（已下架）"));
    name_->setColor(onSale ? color::text : color::secondary.withAlpha(150));
    price_->setText(format("单价：%d～%d", product.low_unit_price, product.high_unit_price));
    type_->setText(product.product_type_name);
    // Only 0 shows the type; any other number counts as compact.
    type_->setVisible(compact == 0);
}
