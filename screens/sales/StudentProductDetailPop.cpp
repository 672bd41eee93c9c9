/*
 * Shows one package as a page of facts with its order records beneath. `setProductItem` stores the
 * package, draws what is already known and then asks for the orders; their reply fills
 * `orderList_` and `targets_` together and redraws the list. A tap on an order opens the purchase
 * form filled from it, and the `refreshProductList` notice repeats the request.
 */
#include "screens/sales/StudentProductDetailPop.h"

#include <algorithm>

#include "screens/Screen.h"
#include "screens/sales/AddUserBuyCoursePop.h"
#include "screens/sales/PackageRows.h"
#include "ui/AddTitleFormNode.h"
#include "ui/cells/CoachOrderNode.h"

namespace {

// The map is keyed by number, so a target shared by several orders is listed once, and the names
// run by ascending number, not by order of arrival. Names A under 1 and B under 3 give "A、B"; no
// names give "无".
std::string targetsOf(json::View orders) {
    std::map<int, std::string> names;
    for (json::View order : orders) readTargetTypes(order, names);
    std::string text;
    for (const auto& [id, name] : names) text += (text.empty() ? "" : "、") + name;
    return text.empty() ? "无" : text;
}

}  // namespace

bool StudentProductDetailPop::init() {
    if (!ListLayer::init()) return false;
    addTitleBar(tr(Text::packageDetail));
    addList(contentFrame(), Pull::bottom);
    loadPop();
    observe(notice::refreshProductList, [this] { requestList(); });
    return true;
}

void StudentProductDetailPop::setProductItem(const ProductItem& package, int studentId) {
    productItem_ = package;
    studentId_ = studentId;
    // Draws the package's own facts before the request, so that they can be read while the orders
    // are on their way.
    reloadList();
    requestList();
}

void StudentProductDetailPop::requestList(bool) {
    using Orders = std::pair<std::vector<StudentClassItem>, std::string>;
    const auto read = [](json::View data) {
        return Orders(readRows(data["rows"], readOrderAsClass), targetsOf(data["rows"]));
    };
    const auto onLoaded = [this](Orders& orders) {
        // Rows and targets come from one reply and are both swapped in before the redraw, so the
        // two parts of the page agree.
        orderList_.swap(orders.first);
        targets_.swap(orders.second);
        reloadList();
    };
    api().get_student_order_list(productItem_.student_product_id, studentId_, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                 onRead<Orders>(read, onLoaded), this, true);
}

void StudentProductDetailPop::fillList(RefreshListView& list) {
    addFacts(list);
    auto* title = RowNode::create<AddTitleFormNode>("main_btn_bg.png");
    title->initContentView();
    title->setTextContent("订单记录");
    list.pushBackCustomItem(ui::listRow(title));

    for (const StudentClassItem& order : orderList_) {
        auto* cell = RowNode::create<CoachOrderNode>("student_item_bg.png", {width(), 146});
        cell->setClassItemForCoach(order);
        list.pushBackCustomItem(ui::listRow(cell, order.course_id));
    }
}

void StudentProductDetailPop::addFacts(RefreshListView& list) {
    using packageRows::add;
    add(list, "课程名称", productItem_.product_name);
    add(list, "课程类型", productItem_.course_type_name);
    add(list, "训练目标", targets_);
    add(list, "授课教练", productItem_.coach_nickname);
    add(list, "课程进度", format("%d/%d", productItem_.finished_course, productItem_.total_course));
    packageRows::addGap(list);
    add(list, "开始时间", productItem_.create_time);
    // A package without an expiry text is shown as unlimited.
    add(list, "到期时间", productItem_.expiry_text.empty() ? "不限" : productItem_.expiry_text);
}

void StudentProductDetailPop::onRowSelected(RefreshListView& list) {
    const auto order = std::ranges::find(orderList_, list.selectedTag(), &StudentClassItem::course_id);
    // The facts and the title share the list with the orders, so the cell's type is checked as
    // well as the tag before the order is used.
    if (!list.selectedCell<CoachOrderNode>() || order == orderList_.end()) return;
    if (auto* form = layers().open<AddUserBuyCoursePop>()) form->setStudentInfo(*order);
}

void StudentProductDetailPop::touchEvent(Node* sender, TouchPhase phase) {
    if (ui::tappedName(sender, phase) == backButtonName) close();
}
