/*
 * Lists the user's shops with a cancel row at the end and switches the current shop on a tap. Each
 * row carries its shop's id as its tag, which is how `onRowSelected` finds the shop again. Other
 * screens learn of the change by a notice.
 */
#include "screens/account/SelectShopLayer.h"

#include "screens/Screen.h"
#include "screens/account/CurrentShop.h"
#include "ui/cells/SelectShopItemNode.h"

bool SelectShopLayer::init() {
    if (!ListLayer::init()) return false;
    enableListener(true);
    setColor({44, 51, 69, 100});
    setSize({width(), logic().getContentHeight()});
    loadPop();
    addList({{}, size()})->setBounceEnabled(false);
    reloadList();
    return true;
}

void SelectShopLayer::fillList(RefreshListView& list) {
    for (const ShopInfo& shop : logic().shopList) {
        auto* cell = RowNode::create<SelectShopItemNode>("white_btn.png", {width(), 120});
        cell->setShopItem(shop);
        list.pushBackCustomItem(ui::listRow(cell, shop.shop_id));
    }

    auto* cancelRow = Panel::create({width(), 98});
    ui::addButton(cancelRow,
                  {.name = "cancel",
                   .picture = "white_btn.png",
                   .size = cancelRow->size(),
                   .title = "取消",
                   .style = style::smallSecondary,
                   .position = cancelRow->center()},
                  touchHandler());
    list.pushBackCustomItem(cancelRow);
}

void SelectShopLayer::onRowSelected(RefreshListView& list) {
    // The tag is read only if a cell is selected; a tag that matches no shop gives null as well.
    const ShopInfo* shop = list.selectedCell() ? findShop(list.selectedTag()) : nullptr;
    // Tapping the shop that is already current changes nothing and leaves the list open.
    if (!shop || shop->shop_id == api().getShopID()) return;
    // Set before the notice is posted, so that its observers already find the new shop in place.
    setCurrentShop(*shop);
    post(notice::selectNewShopID);
    dismiss();
}

void SelectShopLayer::touchEvent(Node* sender, TouchPhase phase) {
    if (ui::tappedName(sender, phase) == "cancel") dismiss();
}

void SelectShopLayer::dismiss() {
    layers().removePopWithLayer(this, {}, false, 0, false);
}
