/*
 * Lists products grouped by course type, with a title above each group. requestList loads and
 * sorts them, fillList builds the rows, and each row is tagged with its product id, through which
 * a tap finds the product and opens its detail page. A notice posted after a product is saved or
 * its sale state changes makes the list load again.
 */
#include "screens/sales/ShopProductListPop.h"

#include <algorithm>

#include "screens/Screen.h"
#include "screens/sales/ShopProductDetailPop.h"
#include "screens/sales/ShopProductEditPop.h"
#include "ui/cells/ProductListItemNode.h"

bool ShopProductListPop::init() {
    if (!ListLayer::init()) return false;
    addTitleBar(tr(Text::products));
    enableTopBarRightImage("add_user.png", touchHandler());
    addList(contentFrame());
    loadPop();
    observe(notice::refreshShopProductList, [this] { requestList(); });
    return true;
}

void ShopProductListPop::requestList(bool) {
    const auto onLoaded = onSuccess([this](json::View data) {
        products_ = readRows(data["rows"], readProduct);
        // fillList compares each product with the one before, so equal types must stand side by
        // side.
        std::ranges::stable_sort(products_, {}, &ProductItem::course_type_id);
        reloadList();
    });
    api().get_product_list(0, 0, 0, 0, onLoaded, this, true);
}

void ShopProductListPop::fillList(RefreshListView& list) {
    setNoDataTipsVisible(products_.empty());
    std::optional<int> courseType;
    for (const ProductItem& product : products_) {
        // exchange stores the new type and returns the former one. Types 1, 1 and 2 give titles
        // above the first and third product; the first product gets one because an empty optional
        // equals no number.
        if (std::exchange(courseType, product.course_type_id) != product.course_type_id) {
            list.pushBackCustomItem(createTitleLayout(product.course_type_name));
        }
        auto* cell = RowNode::create<ProductListItemNode>("input_white_bg.png", {width(), 112});
        cell->setProductItem(product, 0);
        list.pushBackCustomItem(ui::listRow(cell, product.product_id));
    }
}

Panel* ShopProductListPop::createTitleLayout(const std::string& text) const {
    auto* row = Panel::create({width(), 100});
    auto* band = ui::addStretchedImage(row, "input_white_bg.png", {width(), 80}, anchor::bottomLeft, {});
    const auto* icon = ui::addImage(band, "project_icon.png", anchor::middleLeft, {26, band->height() / 2});
    ui::addLabel(band, text, style::body, anchor::middleLeft, {icon->frame().right() + 26, icon->y()});
    ui::addImage(band, "mini_line.png", anchor::bottomLeft, {});
    return row;
}

void ShopProductListPop::onRowSelected(RefreshListView& list) {
    const auto product = std::ranges::find(products_, list.selectedTag(), &ProductItem::product_id);
    // Without a selected cell, or with a tag that matches no product, nothing opens.
    if (!list.selectedCell() || product == products_.end()) return;
    if (auto* detail = layers().open<ShopProductDetailPop>()) detail->setProductItem(*product);
}

void ShopProductListPop::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == backButtonName) close();
    if (name == "RightButton") layers().open<ShopProductEditPop>();
}
