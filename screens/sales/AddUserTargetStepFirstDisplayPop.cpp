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
    record_ = record;
    reloadList();
}

void AddUserTargetStepFirstDisplayPop::fillList(RefreshListView& list) {
    auto* type = ChoiceGridNode::create({{record_.product_type_id, record_.product_type_name}}, "", 20, {});
    type->addCaption("课程种类");
    type->select(record_.product_type_id);
    list.pushBackCustomItem(type);

    using packageRows::add;
    const double total = static_cast<double>(record_.paid_course) * record_.unit_price;
    add(list, "课程名称/课时数", format("%s(%d节)", record_.product_name.c_str(), record_.paid_course));
    packageRows::addTotal(add(list, "课程单价", format("%.02f元/节", record_.unit_price)), format("%.02f元", total));
    add(list, "赠送课时", format("%d节", record_.free_course));
    add(list, "到期时间", record_.end_clock.empty() ? "不限时间" : record_.end_clock);
    add(list, "业绩归属", record_.coach.nickname);
    add(list, "付款方式", record_.payment_type_name);
}

void AddUserTargetStepFirstDisplayPop::touchEvent(Node* sender, TouchPhase phase) {
    if (ui::tappedName(sender, phase) == backButtonName) close();
}
