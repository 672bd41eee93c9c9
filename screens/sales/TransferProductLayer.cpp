/*
 * Offers the staff who can take over a set of packages and carries out the transfer. The opener
 * passes the packages to `setProductList`; the staff come by request, less the coaches who already
 * hold one of those packages. A tapped row is confirmed, sent by `transferTo`, and on success
 * announced by a notice before the sheet goes.
 */
#include "screens/sales/TransferProductLayer.h"

#include <algorithm>

#include "screens/Screen.h"
#include "ui/cells/SelectShopItemNode.h"

namespace {

constexpr char ground[] = "class_item_bg.png";
/// Of the cancel bar, of the panel's title and of a row.
constexpr float barHeight = 100;

}  // namespace

bool TransferProductLayer::init() {
    if (!ListLayer::init()) return false;
    enableListener(true);
    setColor({44, 51, 69, 100});
    addPanel();
    // The list starts where the panel starts but is one bar shorter, which leaves the panel's top
    // strip for the title. At a height of 1000 the panel spans 100 to 700, the list 100 to 600.
    addList({0, barHeight, width(), height() / 2})->setItemsMargin(20);
    loadPop();
    return true;
}

void TransferProductLayer::addPanel() {
    auto* panel =
        ui::addStretchedImage(this, ground, {width(), height() / 2 + barHeight}, anchor::bottomLeft, {0, barHeight});
    ui::addRule(panel, {width() / 2, panel->height() - barHeight});
    title_ = ui::addLabel(panel, "", style::large, anchor::middle, {width() / 2, panel->height() - barHeight / 2});
    emptyLabel_ = ui::addLabel(panel, "暂无教练", style::large, anchor::middle, panel->center());
    emptyLabel_->setVisible(false);

    auto* cancel = ui::addButton(this,
                                 {.name = "cancel",
                                  .picture = ground,
                                  .size = Size(width(), barHeight),
                                  .title = "取消",
                                  .style = style::large,
                                  .anchor = anchor::bottomLeft},
                                 touchHandler());
    ui::addImage(cancel, "mini_line.png", anchor::topLeft, {0, barHeight});
}

void TransferProductLayer::setProductList(const std::vector<ProductItem>& packages) {
    // A copy, since the caller's vector may be a local one, while the reply and the transfer need
    // the packages later.
    packages_ = packages;
    title_->setText(format("所选%ld套课程转移给", std::ssize(packages)));
}

void TransferProductLayer::requestList(bool) {
    const auto onLoaded = [this](std::vector<CoachItem>& staff) {
        // Not to the packages' own coaches, which may be set after the request.
        std::erase_if(staff, [this](const CoachItem& person) {
            // Packages held by coaches 4 and 7 take both out of the list, even if each holds just
            // one of them.
            return std::ranges::count(packages_, person.coach_id, &ProductItem::coach_id) > 0;
        });
        staff_.swap(staff);
        reloadList();
    };
    const auto sort = [](std::vector<CoachItem>& staff) { logic().sortUserList(staff); };
    api().get_student_list(RoleType_staff, 0, 0, 0, 0, onRows<CoachItem>(readStaff, onLoaded, sort), this, true);
}

void TransferProductLayer::fillList(RefreshListView& list) {
    // Also shown when the only staff were the packages' own coaches.
    emptyLabel_->setVisible(staff_.empty());
    for (const CoachItem& staff : staff_) {
        auto* cell = RowNode::create<SelectShopItemNode>(ground, {width(), barHeight});
        cell->setCoachItem(staff);
        list.pushBackCustomItem(ui::listRow(cell, staff.coach_id));
    }
}

void TransferProductLayer::onRowSelected(RefreshListView& list) {
    // The number is captured at the tap, so a reload while the question is open cannot change who
    // receives the packages.
    confirm("确定转移选中课程吗？", [this, staffId = list.selectedTag()] { transferTo(staffId); });
}

void TransferProductLayer::transferTo(int staffId) {
    std::vector<int> ids;
    for (const ProductItem& package : packages_) ids.push_back(package.product_id);
    const auto onTransferred = onSuccess([this] {
        // The list below answers this notice by leaving its editing mode and loading again. Both
        // steps wait for success, so a failed transfer leaves the sheet open for another try.
        post(notice::refreshProductList);
        dismiss();
    });
    api().transfer_product(staffId, ids, onTransferred, this, true);
}

void TransferProductLayer::touchEvent(Node* sender, TouchPhase phase) {
    if (ui::tappedName(sender, phase) == "cancel") dismiss();
}

void TransferProductLayer::dismiss() {
    // The pop below did not give way, so it stays where it is.
    layers().removePopWithLayer(this, {}, false, 0, true);
}
