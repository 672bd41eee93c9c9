/*
 * Lists one bought package as fixed rows: setStudentInfo keeps a copy of the record and reloads,
 * and fillList builds the type block and then the figures from that copy. The back button is the
 * only tap it answers.
 */
#include "screens/sales/AddUserTargetStepFirstDisplayPop.h"

#include "screens/sales/PackageRows.h"
#include "ui/ChoiceGridNode.h"

bool AddUserTargetStepFirstDisplayPop::init() {
    if (!ListLayer::init()) return false;
    addTitleBar("");
    addList(contentFrame());
    return true;
}

void AddUserTargetStepFirstDisplayPop::setStudentInfo(const StudentClassItem& record) {
    packageRecord_ = record;
    reloadList();
}

void AddUserTargetStepFirstDisplayPop::fillList(RefreshListView& list) {
    initTopBtn(list);
    initDate(list);
}

void AddUserTargetStepFirstDisplayPop::initTopBtn(RefreshListView& list) {
    // The grid holds just the record's own type, already selected, and gets an empty handler, so
    // it reads as a label.
    auto* type =
        ChoiceGridNode::create({{packageRecord_.product_type_id, packageRecord_.product_type_name}}, "", 20, {});
    type->addCaption("课程种类");
    type->select(packageRecord_.product_type_id);
    list.pushBackCustomItem(type);
}

void AddUserTargetStepFirstDisplayPop::initDate(RefreshListView& list) {
    using packageRows::add;
    // Free lessons add nothing to the total: 20 paid at 150.00 with 5 free gives 3000.00元. The
    // cast makes the multiplication floating-point.
    const double total = static_cast<double>(packageRecord_.paid_course) * packageRecord_.unit_price;
    add(list, "课程名称/课时数", format("%s(%d节)", packageRecord_.product_name.c_str(), packageRecord_.paid_course));
    packageRows::addTotal(add(list, "课程单价", format("%.02f元/节", packageRecord_.unit_price)),
                          format("%.02f元", total));
    add(list, "赠送课时", format("%d节", packageRecord_.free_course));
    add(list, "到期时间", packageRecord_.end_clock.empty() ? "不限时间" : packageRecord_.end_clock);
    add(list, "业绩归属", packageRecord_.coach.nickname);
    add(list, "付款方式", packageRecord_.payment_type_name);
}

void AddUserTargetStepFirstDisplayPop::touchEvent(Node* sender, TouchPhase phase) {
    if (ui::tappedName(sender, phase) == backButtonName) close();
}
