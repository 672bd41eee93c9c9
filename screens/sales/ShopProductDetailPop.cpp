/*
 * Shows one product as three cards in a list, its basic facts and two cards of figures, together
 * with a button that switches the sale state. setProductItem stores the product and redraws at
 * once; requestList fetches the figures by its id, and readFigures writes them into business_ and
 * members_ before the list is rebuilt. The sale state lives in product_, and a change is written
 * there after the server has accepted it.
 */
#include "screens/sales/ShopProductDetailPop.h"

#include "screens/Screen.h"
#include "screens/sales/ShopProductEditPop.h"

namespace {

constexpr float cardHeight = 276;
constexpr float margin = 26;

}  // namespace

bool ShopProductDetailPop::init() {
    if (!ListLayer::init()) return false;
    addTitleBar(tr(Text::productDetail));
    enableTopBarRightLanguageID(Text::edit, color::white, touchHandler());
    saleButton_ = ui::addLongButton(this, "delete", "课程下架", margin, touchHandler());
    // The button must exist first, as its height plus two margins of 26 goes into the frame of the
    // list.
    addList(contentFrame(saleButton_->height() + 2 * margin))->setItemsMargin(20);
    loadPop();
    return true;
}

void ShopProductDetailPop::setProductItem(const ProductItem& product) {
    product_ = product;
    showSaleState();
    reloadList();
}

void ShopProductDetailPop::requestList(bool) {
    const auto onLoaded = onSuccess([this](json::View data) {
        readFigures(data["statistic_data"]);
        reloadList();
    });
    api().get_product_info(product_.product_id, 1, onLoaded, this, true);
}

void ShopProductDetailPop::readFigures(json::View statistics) {
    for (auto* card : {&business_, &members_}) {
        for (Figure& figure : *card) {
            int whole = 0;
            // A figure that cannot be read keeps its earlier text, which is "--" if none has
            // arrived yet. With hasDecimal, 45.67 becomes 45.7; the others show a whole number.
            if (!readTruncated(statistics, figure.key, whole)) continue;
            figure.text = figure.hasDecimal ? format("%.01f", statistics[figure.key].asFloat()) : std::to_string(whole);
        }
    }
}

void ShopProductDetailPop::fillList(RefreshListView&) {
    addProductCard();
    addFigureCard("业务数据", business_);
    addFigureCard("学员数据", members_);
}

Node* ShopProductDetailPop::addCard() {
    auto* card = Panel::create({width(), cardHeight});
    ui::addStretchedImage(card, "input_white_bg.png", card->size(), anchor::bottomLeft, {});
    list()->pushBackCustomItem(card);
    return card;
}

void ShopProductDetailPop::addProductCard() {
    Node* card = addCard();
    // At 0.75 of 276 this is 207: the name stands on 212 and the price hangs from 202, leaving a
    // gap of 10 between them.
    const float headline = 0.75f * cardHeight;
    ui::addLabel(card, product_.product_name, style::largeStrong, anchor::bottomLeft, {margin, headline + 5});
    ui::addLabel(card, format("单价：%d～%d元", product_.low_unit_price, product_.high_unit_price),
                 style::bodySecondary, anchor::topLeft, {margin, headline - 5});
    ui::addRule(card, card->center());

    const auto addFact = [card](const std::string& value, const char* caption, float x) {
        const auto* label = ui::addLabel(card, value, style::bodyStrong, anchor::middleTop, {x, cardHeight / 2 - 20});
        ui::addLabel(card, caption, style::captionSecondary, anchor::middleTop, {x, label->frame().y - 18});
    };
    addFact(product_.course_type_name, "课程类型", width() / 4);
    addFact(product_.product_type_name, "训练目标", 3 * width() / 4);
}

void ShopProductDetailPop::addFigureCard(const char* title, const std::array<Figure, 3>& figures) {
    Node* card = addCard();
    ui::addLabel(card, title, style::body, anchor::middle, {width() / 2, cardHeight - 50});
    ui::addRule(card, {width() / 2, cardHeight - 100});
    // The centres of three equal columns: at a width of 600 they lie at 100, 300 and 500.
    float x = width() / 6;
    for (const Figure& figure : figures) {
        const auto* caption =
            ui::addLabel(card, figure.caption, style::small, anchor::middleTop, {x, cardHeight - 152});
        auto* value = ui::addLabel(card, figure.text, style::number, anchor::middleTop, {x, caption->frame().y - 18});
        // Attached to the value label and not to the card, so the unit follows the right edge
        // however long the number is.
        ui::addLabel(value, figure.unit, style::smallSecondary, anchor::bottomLeft, {value->width(), 0})
            ->setName("unit");
        x += width() / 3;
    }
}

void ShopProductDetailPop::showSaleState() {
    // The button names the action a tap will take, the opposite of the present state.
    saleButton_->setTitle(isOnSale() ? "课程下架" : "课程上架");
    saleButton_->setPictures(isOnSale() ? "logout_bg.png" : "long_button.png");
}

void ShopProductDetailPop::toggleSale() {
    const int status = isOnSale() ? SaleStatus_offSale : SaleStatus_onSale;
    // status is captured so that the value stored is the one that was sent.
    const auto onChanged = onSuccess([this, status] {
        post(notice::refreshShopProductList);
        product_.sale_status = status;
        showSaleState();
    });
    api().dispose_product(product_.product_id, status, onChanged, this, true);
}

void ShopProductDetailPop::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == backButtonName) close();
    if (name == "delete") toggleSale();
    if (name == "RightButton") {
        if (auto* editor = layers().open<ShopProductEditPop>()) editor->setProductItem(product_);
    }
}
