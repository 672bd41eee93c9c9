/*
 * Lists the products for a group course, or the products of one member when setStudentInfo has
 * given a student. Packages are grouped by product in logic().productStudentMap, which
 * SelectStudentLayer reads as well. Without a given member a tap leads on to that layer to choose
 * among the holders; with one, the tap books the package directly.
 */
#include "screens/courses/SelectProductLayer.h"

#include "model/DateTime.h"
#include "screens/Screen.h"
#include "screens/courses/EditClassPop.h"
#include "screens/courses/SelectStudentLayer.h"
#include "ui/cells/SelectProductItemNode.h"

namespace {

bool readOwnPackage(json::View row, ProductItem& package) {
    if (!readStudentProduct(row, package)) return false;
    const DateTime expiry = DateTime::parse(package.expiry_date);
    // The text is set when there is a date, and without leading zeros: 5 March 2031 becomes
    // "2031年3月5日".
    if (!package.expiry_date.empty())
        package.expiry_text = format("%d年%d月%d日", expiry.year, expiry.month, expiry.day);
    return true;
}

}  // namespace

bool SelectProductLayer::init() {
    if (!BookingPickerLayer::init()) return false;
    addTitleBar(tr(Text::selectCourse));
    addAllSwitch();
    loadPop();
    addList(contentFrame());
    observe(notice::removeSelectProduct, [this] { close(); });
    observe(notice::reloadSelectProduct, [this] { requestList(); });
    return true;
}

void SelectProductLayer::requestList(bool) {
    // The student id is 0 when no member was given, so a member has to be set before the request
    // that should be limited to them.
    requestPackages(student_.student_id, "010", CourseType_group, [this](json::View rows) { storePackages(rows); });
}

void SelectProductLayer::storePackages(json::View rows) const {
    auto& holdersByProduct = logic().productStudentMap;
    holdersByProduct.clear();
    for (const ProductItem& package : readRows(rows, isForOneMember() ? readOwnPackage : readProduct))
        holdersByProduct[package.product_id].push_back(package);
    // Sorting waits until all rows are grouped. It decides which package comes first, and that one
    // stands for the product in fillList and onRowSelected.
    for (auto& [productId, holders] : holdersByProduct) logic().sortUserList(holders);
}

void SelectProductLayer::fillList(RefreshListView& list) {
    setNoDataTipsVisible(logic().productStudentMap.empty());
    for (const auto& [productId, holders] : logic().productStudentMap) {
        auto* cell = RowNode::create<SelectProductItemNode>("student_item_bg.png", {width(), 146});
        cell->setProductItem(holders.front(), false, static_cast<int>(holders.size()), false);
        list.pushBackCustomItem(ui::listRow(cell, productId));
    }
}

void SelectProductLayer::onRowSelected(RefreshListView& list) {
    const auto product = logic().productStudentMap.find(list.selectedTag());
    if (product == logic().productStudentMap.end()) return;
    const ProductItem& package = product->second.front();
    if (isForOneMember()) return bookMember(package);
    if (auto* picker = layers().open<SelectStudentLayer>()) {
        picker->setType(type_);
        // This also clears the students chosen so far, so the picker starts with an empty choice.
        picker->setProductId(product->first, package.course_type_id);
    }
}

void SelectProductLayer::bookMember(const ProductItem& package) {
    logic().editClassItem.clearAllItem();
    takePackage(package);
    // The package id must be in student_ before the push, so that the student enters the class
    // item together with the package that pays.
    student_.student_product_id = package.student_product_id;
    logic().editClassItem.pushStudentItem(student_);
    type_ == newCourse ? openEditor(EditClassPop::number) : returnToEditor();
}
