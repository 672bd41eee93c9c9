/*
 * Lists packages in one of two modes: those of a member, set by `setStudentId`, or those of a
 * coach, set by `setCoachItem`. Either mode can switch to editing, where rows are ticked into
 * `selectedIds_` and handed to the transfer sheet. Changes of state end in a redraw, and
 * `fillList` calls `arrange`, so the buttons and the list's size follow the mode and the
 * selection. The `refreshProductList` notice ends editing and loads the packages anew.
 */
#include "screens/sales/StudentProductListPop.h"

#include <algorithm>

#include "screens/Screen.h"
#include "screens/account/EmployeeListMgrLayer.h"
#include "screens/sales/AddUserBuyCoursePop.h"
#include "screens/sales/StudentProductDetailPop.h"
#include "screens/sales/TransferProductLayer.h"
#include "ui/AddMainButtonNode.h"
#include "ui/AddTitleFormNode.h"
#include "ui/cells/RunningProductItemNode.h"

namespace {

constexpr float unbindBarHeight = 130;
constexpr int runningPackages = 1;

// A package can move while it has lessons left, or at any count if it is time-based: 9 of 10
// lessons passes, 10 of 10 passes only with a time-based course type.
bool isTransferable(const ProductItem& package) {
    return package.finished_course < package.total_course || isTimeBased(package.course_type_id);
}

}  // namespace

bool StudentProductListPop::init() {
    if (!ListLayer::init()) return false;
    addTitleBar(tr(Text::courseOverview));
    auto* title = RowNode::create<AddTitleFormNode>("main_btn_bg.png");
    title->initContentView();
    title->setTextContent("全部课程套餐");
    titleRow_ = ui::place(this, title, {width() / 2, getTopY() - title->height() / 2});
    addList(contentFrame());
    addButtons();
    // Needs the title row, the list and the three buttons, whose pointers it uses unchecked, so it
    // comes after they have been made.
    arrange();
    loadPop();
    // Goes through `updateList`, not straight to the request, because ticked packages may have
    // gone to another coach by then.
    observe(notice::refreshProductList, [this] { updateList(); });
    return true;
}

void StudentProductListPop::addButtons() {
    auto* buy = RowNode::create<AddMainButtonNode>("main_btn_bg.png", {width(), 152});
    buy->setTextItem("购买课程");
    buy->setIconItem("main_btn_green_icon.png");
    buy->setAddBtnCallback("extendbtn", touchHandler());
    buyButton_ = ui::place(this, buy, buy->center());

    transferButton_ = ui::addButton(this,
                                    {.name = "transfer",
                                     .picture = "choice_sports_bg.png",
                                     .title = "转移至",
                                     .style = {font::regular, 20, color::white},
                                     .anchor = anchor::middleBottom,
                                     .position = {width() / 2, 0}},
                                    touchHandler());
    unbindButton_ = ui::addLongButton(this, "delete", "解绑教练", 26, touchHandler());
    unbindButton_->setPictures("logout_bg.png");
}

void StudentProductListPop::arrange() {
    // The title row and the buy button belong to a member's list outside editing; a coach's list
    // and the editing mode do without them.
    const bool forMember = !isCoachMode() && !editing_;
    titleRow_->setVisible(forMember);
    buyButton_->setVisible(forMember);
    transferButton_->setVisible(!selectedIds_.empty());
    unbindButton_->setVisible(mayUnbind_ && !editing_);

    // The room is kept for the mode, not for what is visible: editing reserves the transfer
    // button's height before anything is ticked, and coach mode reserves the bar while the unbind
    // button is hidden. With the top at 1000, a coach's list starts at 130 and is 870 high.
    const float bottom = editing_ ? transferButton_->height() : forMember ? buyButton_->height() : unbindBarHeight;
    list()->setSize({width(), getTopY() - bottom - (forMember ? titleRow_->height() : 0)});
    list()->setY(bottom);
}

void StudentProductListPop::setStudentId(int studentId) {
    studentId_ = studentId;
    // Clearing the other number keeps the two modes apart, since `isCoachMode` looks at `coachId_`
    // alone. It must happen before the request, which reads both.
    coachId_ = 0;
    requestList();
}

void StudentProductListPop::setCoachItem(const CoachItem& coach) {
    studentId_ = 0;
    coachId_ = coach.coach_id;
    requestList();
}

void StudentProductListPop::updateList() {
    openEdit(false);
    requestList();
}

void StudentProductListPop::requestList(bool) {
    // Withdraws the unbind button until a successful reply has shown again that nothing is left to
    // transfer.
    mayUnbind_ = false;
    arrange();
    const auto onLoaded = onSuccess([this](json::View data) {
        // Replaced before the count below, which goes through `productList_`.
        productList_ = readRows(data["rows"], readStudentProduct);
        // A coach can leave only once the members' packages have gone to others.
        mayUnbind_ = isCoachMode() && transferableCount() == 0;
        reloadList();
    });
    // Only a coach's request is narrowed by `runningPackages`; a member's sends 0 in that place.
    api().get_student_product_list(coachId_, studentId_, "0", 0, isCoachMode() ? runningPackages : 0, 0, 0, onLoaded,
                                   this, true);
}

void StudentProductListPop::fillList(RefreshListView& list) {
    // Ticking a row only reloads the list, so this call is what shows or hides the transfer button
    // after a tap.
    arrange();
    setNoDataTipsVisible(productList_.empty());
    if (editing_) addSelectionHeader();
    for (const ProductItem& package : productList_) {
        // Leaves out the same packages that `transferableCount` leaves out, so a user can tick no
        // more rows than it counts.
        if (editing_ && !isTransferable(package)) continue;
        auto* cell = RowNode::create<RunningProductItemNode>("student_item_bg.png", {width(), 160});
        cell->setProductItem(package, 1);
        if (editing_) cell->openEdit(true, isSelected(package));
        list.pushBackCustomItem(ui::listRow(cell, package.product_id));
    }
}

void StudentProductListPop::addSelectionHeader() {
    auto* header = Panel::create({width(), 64});
    // The first test matters when nothing can be transferred: 0 chosen of 0 would otherwise count
    // as all chosen.
    const bool all = !selectedIds_.empty() && selectedIds_.size() == transferableCount();
    ui::addButton(header,
                  {.name = "SelectAll",
                   .picture = all ? "oval_select_all.png" : "oval_normal_all.png",
                   .title = all ? "取消" : "全选",
                   .style = style::caption,
                   .anchor = anchor::middleLeft,
                   .position = {26, 32}},
                  touchHandler());
    ui::addLabel(header, format("已选择%ld套课程", std::ssize(selectedIds_)), style::captionSecondary,
                 anchor::middleRight, {width() - 26, 32});
    ui::addImage(header, "mini_line.png", anchor::middleBottom, {width() / 2, 0});
    list()->pushBackCustomItem(header);
}

void StudentProductListPop::onRowSelected(RefreshListView& list) {
    const auto package = std::ranges::find(productList_, list.selectedTag(), &ProductItem::product_id);
    if (!list.selectedCell() || package == productList_.end()) return;
    if (editing_) {
        // Toggles the tick: `erase` returns 0 when the package was not chosen, and only then is it
        // added.
        if (selectedIds_.erase(package->product_id) == 0) selectedIds_.insert(package->product_id);
        reloadList();
    } else if (auto* detail = layers().open<StudentProductDetailPop>()) {
        // In coach mode `studentId_` is 0, so the member is taken from the package itself.
        detail->setProductItem(*package, studentId_ != 0 ? studentId_ : package->student_id);
    }
}

void StudentProductListPop::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == backButtonName) close();
    if (name == "editbtn") switchEditing(sender);
    if (name == "SelectAll") toggleSelectAll();
    if (name == "transfer") openTransfer();
    if (name == "delete") confirm("确定要解绑吗？", [this] { unbindCoach(); });
    if (name == "extendbtn") {
        if (auto* form = layers().open<AddUserBuyCoursePop>())
            form->setStudentId(studentId_, AddUserBuyCoursePop::Mode::anotherPackage);
    }
}

void StudentProductListPop::unbindCoach() {
    // The pop is removed only after a successful reply; after a failure it stays open with the
    // coach still shown.
    const auto onUnbound = onSuccess([this] {
        post(notice::refreshEmployeeList);
        layers().removePopWithLayer(this, {}, true, 1, true);
        layers().slideBack(EmployeeListMgrLayer::number);
    });
    // The staff role turns this general call into the one that takes a staff number, which is why
    // `coachId_` goes in the first place.
    api().unbind_student(coachId_, RoleType_staff, onUnbound, this, true);
}

// Choosing packages to transfer

void StudentProductListPop::openEdit(bool on) {
    // Mode and selection change before the reload, because the rows are drawn from both. Clearing
    // in both directions means that no tick outlives a change of mode.
    editing_ = on;
    selectedIds_.clear();
    setTitleTextLanguageID(on ? Text::transferPackages : Text::courseOverview);
    reloadList();
}

void StudentProductListPop::switchEditing(Node* control) {
    openEdit(!editing_);
    if (auto* button = dynamic_cast<Button*>(control)) {
        // Read after `openEdit` has flipped the mode, so the button names what the next tap will
        // do.
        button->setTitle(editing_ ? "取消" : isCoachMode() ? "更换教练" : "转出课程");
    }
}

bool StudentProductListPop::isSelected(const ProductItem& package) const {
    return selectedIds_.contains(package.product_id);
}

std::size_t StudentProductListPop::transferableCount() const {
    return std::ranges::count_if(productList_, isTransferable);
}

void StudentProductListPop::toggleSelectAll() {
    // Taken before the selection is cleared. With three transferable packages, two ticked ones
    // become three, and three become none.
    const bool hadAll = selectedIds_.size() == transferableCount();
    selectedIds_.clear();
    for (const ProductItem& package : productList_) {
        if (!hadAll && isTransferable(package)) selectedIds_.insert(package.product_id);
    }
    reloadList();
}

void StudentProductListPop::openTransfer() {
    std::vector<ProductItem> chosen;
    for (const ProductItem& package : productList_) {
        if (isSelected(package)) chosen.push_back(package);
    }
    // The choice is gathered from the list on hand, in its order; a number without a package there
    // is dropped, and an empty choice opens no sheet.
    if (chosen.empty()) return;
    if (auto* transfer = layers().open<TransferProductLayer>()) transfer->setProductList(chosen);
}
