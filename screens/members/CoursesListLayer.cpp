/*
 * Lists the course drafts kept in `logic().productList`, with a last row for creating another, and
 * leads on to the body data step. The server's reply decides only between the list and the hint
 * for an empty shop; the rows themselves come from the drafts. The notice `refreshCoursesList`
 * makes the layer ask again and so show changed drafts. The next button is enabled once there is a
 * draft, and the skip button appears when the shop has no products.
 */
#include "screens/members/CoursesListLayer.h"

#include "screens/Screen.h"
#include "screens/members/AddUserBodyPop.h"
#include "screens/sales/AddUserTargetStepFirstPop.h"
#include "ui/cells/CourseItemNode.h"

namespace {

constexpr char rowPicture[] = "input_bg.png";
constexpr float buttonMargin = 26;
constexpr float topMargin = 55;
constexpr int anySaleStatus = -1;

}  // namespace

bool CoursesListLayer::init() {
    if (!ListLayer::init()) return false;
    addTitleBar(tr(Text::addPackages));
    enableTopBarRightLanguageID(Text::skip, color::white, touchHandler());
    setRightButtonVisible(false);
    nextButton_ = ui::addLongButton(this, "next", "下一步", buttonMargin, touchHandler());
    nextButton_->setEnabled(false);

    // The list fills the space between the button and the title bar. With the button's top at 120
    // and the bar's lower edge at 1200, it starts at 146 and is 1200 - 146 - 55 = 999 high.
    const float bottom = nextButton_->frame().top() + buttonMargin;
    addList({0, bottom, width(), getTopY() - bottom - topMargin})->setItemsMargin(35);
    emptyHint_ = ui::addLabel(this, "店铺暂无课程", style::large, anchor::middle, center());
    emptyHint_->setVisible(false);
    loadPop();

    observe(notice::refreshCoursesList, [this] { requestList(); });
    // The drafts are shared through `logic()`, so those of an earlier enrolment must go before the
    // first request, whose answer reads them.
    logic().productList.clear();
    requestList();
    return true;
}

void CoursesListLayer::requestList(bool) {
    const auto onLoaded = onSuccess([this](json::View data) {
        const json::View rows = data["rows"];
        if (!rows.isArray()) return;
        // The list is not reloaded in this case, so its rows and the state of the next button stay
        // as they are.
        if (rows.empty()) return showShopWithoutProducts();
        reloadList();
        setRightButtonVisible(false);
    });
    api().get_shop_product_list(0, 0, 0, anySaleStatus, 0, 0, onLoaded, this, true);
}

void CoursesListLayer::showShopWithoutProducts() {
    setRightButtonVisible(true);
    if (logic().productList.empty()) emptyHint_->setVisible(true);
}

void CoursesListLayer::fillList(RefreshListView& list) {
    // The rows keep the order of the drafts, on which `onRowSelected` relies when it uses a row's
    // position as an index.
    for (const ProductItem& draft : logic().productList) {
        auto* cell = RowNode::create<CourseItemNode>(rowPicture);
        if (!cell) return;
        cell->setViewContentSize({width(), cell->height()});
        cell->setProductItem(draft);
        list.pushBackCustomItem(ui::listRow(cell, draft.product_id), true);
    }
    // Being last, this row has the index `productList.size()`, which the range check in
    // `onRowSelected` turns away. Its button answers through `touchEvent` instead.
    addCreateRow(list);
    nextButton_->setEnabled(!logic().productList.empty());
}

void CoursesListLayer::addCreateRow(RefreshListView& list) {
    auto* row = Panel::create({});
    const Button* button = ui::addButton(row,
                                         {.name = "create",
                                          .picture = rowPicture,
                                          .size = Size(width(), 0),
                                          .title = "点击编辑新课程",
                                          .style = style::bodySecondary,
                                          .anchor = anchor::bottomLeft},
                                         touchHandler());
    // The row starts without a size and takes the button's, so it can be set only once the button
    // exists.
    row->setSize(button->size());
    list.pushBackCustomItem(row);
}

void CoursesListLayer::onRowSelected(RefreshListView& list) {
    // By position, since two drafts may be of one product.
    const std::size_t index = list.getCurSelectedIndex();
    if (!list.selectedCell() || index >= logic().productList.size() || layers().getPrevPop() != this) return;
    const ProductItem& draft = logic().productList[index];
    // A draft with the product id 0 opens the form without handing the draft over, just as the
    // create button does.
    if (draft.product_id == 0) return composePackage();
    if (auto* form = layers().open<AddUserTargetStepFirstPop>()) form->setStudentInfo(student_.student_id, draft);
}

void CoursesListLayer::composePackage() const {
    if (auto* form = layers().open<AddUserTargetStepFirstPop>()) form->setStudentId(student_.student_id, true, false);
}

void CoursesListLayer::touchEvent(Node* sender, TouchPhase phase) {
    // While another pop lies on top, every tap is dropped, the back button's included.
    if (layers().getPrevPop() != this) return;
    const std::string name = ui::tappedName(sender, phase);
    if (name == backButtonName) close();
    if (name == "RightButton") endWizard();
    if (name == "create") composePackage();
    if (name == "next") {
        if (auto* step = layers().open<AddUserBodyPop>()) step->setStudentInfo(student_, true);
    }
}

void CoursesListLayer::endWizard() {
    constexpr int earlierSteps = 2;
    layers().closeSteps(this, earlierSteps);
}
