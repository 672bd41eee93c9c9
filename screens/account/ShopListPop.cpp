/*
 * Lists the user's shops, switches the current one and offers to add more while the quota allows
 * it. requestList fetches the shops, parseShopList stores them in the shared logic().shopList, and
 * fillList draws from there. Change notices are written straight into that shared list through
 * applyChange, with no new request. firstAddShop_ decides whether setFirstAddShop or
 * viewWillAppear starts the loading.
 */
#include "screens/account/ShopListPop.h"

#include <algorithm>

#include "base/Numbers.h"
#include "base/StringUtils.h"
#include "screens/Screen.h"
#include "screens/account/AddShopPop.h"
#include "screens/account/CurrentShop.h"
#include "screens/account/RowStack.h"
#include "ui/AddTitleFormNode.h"

namespace {

/// Writes the text of "shop id|text" into that shop's field; gives the shop, or null.
ShopInfo* applyChange(const Payload& change, std::string ShopInfo::*field) {
    const auto parts = zr::StringUtils::split(change.value_or(""), '|');
    // Only a payload of exactly two parts is used: "7|North" changes shop 7, while "7" alone
    // changes nothing and gives null.
    ShopInfo* shop = parts.size() == 2 ? findShop(zr::leadingInteger(parts[0])) : nullptr;
    if (shop) shop->*field = parts[1];
    return shop;
}

Widget* shopRow(const ShopInfo& shop) {
    auto* row = valueRow(shop.shop_name, " ");
    row->setRightIcon("arrow_btn_choice.png");
    row->setRightIconVisible(shop.shop_id == api().getShopID());
    // The shop id serves as the row's tag, by which onRowSelected finds the shop again.
    return ui::fieldRow(row, shop.shop_id);
}

}  // namespace

bool ShopListPop::init() {
    if (!ShopPageLayer::init()) return false;
    addContent();
    observeNotifications();
    return true;
}

void ShopListPop::addContent() {
    RowStack rows(this);
    currentShopRow_ = rows.add(valueRow("当前店铺", " "));
    auto* title = rows.add(RowNode::create<AddTitleFormNode>("main_btn_bg.png"));
    title->initContentView();
    title->setTextContent("我的店铺");
    // The list gets the space below the fixed rows, so these must be stacked first.
    addList({0, 0, width(), rows.bottom()});
}

void ShopListPop::observeNotifications() {
    observe(notice::refreshShopList, [this] { requestList(); });
    // The shops themselves are unchanged here, so redrawing is enough and no request is sent.
    observe(notice::refreshMasterList, [this] { reloadList(); });
    observe(notice::updateShopName, [this](const Payload& change) { updateShopName(change); });
    // Rows show only the shop's name, so a new address or phone number needs no reload.
    observe(notice::updateShopAddress, [](const Payload& change) { applyChange(change, &ShopInfo::shop_address); });
    observe(notice::updateShopTelephone, [](const Payload& change) { applyChange(change, &ShopInfo::shop_phone); });
}

void ShopListPop::setFirstAddShop(bool first) {
    firstAddShop_ = first;
    // Loads right away, because viewWillAppear leaves the request out when this flag is set.
    if (first) requestList();
}

void ShopListPop::viewWillAppear() {
    if (!firstAddShop_) requestList();
}

void ShopListPop::requestList(bool) {
    api().get_shop_list(1, 0, 0, onSuccess([this](json::View data) { parseShopList(data); }), this, true);
}

void ShopListPop::parseShopList(json::View data) {
    // The quota is read before the reload, since fillList uses it to decide on the add button.
    data.read("shop_quantity", quota_);
    keepShopList(data["rows"]);
    reloadList();
}

void ShopListPop::fillList(RefreshListView& list) {
    for (const ShopInfo& shop : logic().shopList) list.pushBackCustomItem(shopRow(shop));
    Node* filler = addFiller(list, "class_item_bg.png");
    if (const int remaining = remainingShops(); remaining > 0) {
        addFillerButton(filler, "add_shop", "add_shop_btn.png", format("剩余%d个店铺添加", remaining));
    }
    // This row stands outside the list and isn't rebuilt with it, so it is updated here. If the
    // current shop isn't found, it keeps its last text.
    if (const ShopInfo* current = findShop(api().getShopID())) {
        currentShopRow_->setValue(current->shop_name, true, true);
        currentShopRow_->setTextValueColor(color::accent.withAlpha(225));
    }
}

void ShopListPop::onRowSelected(RefreshListView& list) {
    const ShopInfo* shop = findShop(list.selectedTag());
    if (!shop || shop->shop_id == api().getShopID()) return;
    // The check comes before any change, so a refused switch leaves the current shop as it was.
    if (logic().isClassRunning()) return layers().addTips("上课期间,暂时不可切换店铺");
    // The shop is switched first, so that the redrawn mark and those who receive the notice go by
    // the new one.
    setCurrentShop(*shop);
    reloadList();
    post(notice::selectNewShopID);
}

int ShopListPop::remainingShops() const {
    // Only shops created by the user count against the quota. With a quota of 5 and 2 own shops
    // among 6 listed, 3 remain; with more own shops than quota, the result is 0 and not negative.
    const auto own = std::ranges::count(logic().shopList, api().getUserID(), &ShopInfo::creater_id);
    return quota_ > own ? static_cast<int>(quota_ - own) : 0;
}

void ShopListPop::touchEvent(Node* sender, TouchPhase phase) {
    ShopPageLayer::touchEvent(sender, phase);
    // The count is checked again at the tap, as the shop list may have changed since the button
    // was drawn.
    if (ui::tappedName(sender, phase) == "add_shop" && remainingShops() > 0) addShop();
}

void ShopListPop::addShop() {
    auto* editor = layers().open<AddShopPop>();
    if (!editor) return;
    editor->setFirstAddShop(firstAddShop_);
    // The notice named here is the one that observeNotifications answers with a new requestList.
    editor->setEditType(0, AddShopPop::Mode::newShop, "", "", notice::refreshShopList, "添加新店铺");
}

void ShopListPop::updateShopName(const Payload& change) {
    ShopInfo* shop = applyChange(change, &ShopInfo::shop_name);
    if (!shop) return;
    // The short name follows the full name, so no old short name is left behind.
    shop->shop_short_name = shop->shop_name;
    if (shop->shop_id == api().getShopID()) {
        // The current shop's name is also held by the api object, and it is updated before the
        // title notice goes out.
        api().setShopName(shop->shop_name);
        post(notice::updateHomeTitle);
    }
    reloadList();
}
