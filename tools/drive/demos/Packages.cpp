// Packages, the shop's products and orders.

#include "app/LayerPop.h"
#include "model/Rows.h"
#include "screens/sales/AddUserBuyCoursePop.h"
#include "screens/sales/AddUserTargetStepFirstDisplayPop.h"
#include "screens/sales/AddUserTargetStepFirstPop.h"
#include "screens/sales/ShopProductDetailPop.h"
#include "screens/sales/ShopProductEditPop.h"
#include "screens/sales/StudentProductDetailPop.h"
#include "screens/sales/StudentProductListPop.h"
#include "screens/sales/TransferProductLayer.h"
#include "tools/drive/Demo.h"
#include "ui/cells/CoachOrderNode.h"
#include "ui/cells/CourseItemNode.h"
#include "ui/cells/SelectProductItemNode.h"

namespace demo {
namespace {

using Mode = AddUserBuyCoursePop::Mode;

// Opens the screens for products, packages and orders, filled from fetched rows or from a draft
// written by hand. packages, product and order each fetch a list and convert it to the type the
// screens accept; the open functions fetch before they show a screen, then pass the item on. The
// constants choose members and coaches whose lists differ, so one screen can be seen in several
// states.
constexpr int member = 102;
constexpr int memberWithoutPackage = 113;
constexpr int busyCoach = 3;
constexpr int idleCoach = 5;

std::vector<ProductItem> packages() {
    // The rows are returned by value, so the caller owns them and they outlast the reply.
    return readRows(fetch(&ZR::get_student_product_list, 0, member, "0", 0, 0, 0, 0)["rows"], readStudentProduct);
}

ProductItem product() {
    // This local hides the function of the same name for the rest of the body. readProduct fills
    // it from the first row of the list.
    ProductItem product;
    readProduct(fetch(&ZR::get_product_list, 0, 0, 0, 0)["rows"][0], product);
    return product;
}

StudentClassItem order() {
    StudentClassItem order;
    // The order is read into a StudentClassItem because the order form, the bought package page
    // and the order cell take that type.
    readOrderAsClass(
        fetch(&ZR::get_student_order_list, 0, member, 0, 0, 0, CourseType_private, 0, 0, 0, 0, 0, 0)["rows"][0], order);
    return order;
}

ProductItem draft() {
    // The indexes match the "36+2" in the name when lessons count from one and gifts from zero:
    // index 35 means 36 lessons, index 2 means 2 gifts.
    return {.product_id = 1,
            .product_name = "私教减脂课(课程数：36+2)",
            .subtitle = "总价:10800元",
            .draft_lesson_index = 35,
            .draft_gift_index = 2};
}

void openProduct() {
    const ProductItem item = product();
    show<ShopProductDetailPop>().setProductItem(item);
}

void editProduct() {
    const ProductItem item = product();
    show<ShopProductEditPop>().setProductItem(item);
}

void choosePackages() {
    auto& list = show<StudentProductListPop>();
    // The coach is set before editing is opened, so the list knows whose packages it offers for
    // choosing.
    list.setCoachItem({.coach_id = busyCoach});
    list.openEdit(true);
}

void openTransfer() {
    const auto items = packages();
    show<TransferProductLayer>().setProductList(items);
}

void openPackage() {
    const auto items = packages();
    // front() is undefined on an empty vector, so a member without packages opens no screen at
    // all.
    if (!items.empty()) show<StudentProductDetailPop>().setProductItem(items.front(), member);
}

void openBoughtPackage() {
    // A copy that may be changed, since the type name below is written over the fetched one.
    StudentClassItem item = order();
    item.product_type_name = "私教课";
    show<AddUserTargetStepFirstDisplayPop>().setStudentInfo(item);
}

// Returns the form so that a row can go on with it: "order" leaves it as it is, while "change"
// calls setStudentId on it afterwards with Mode::changeOrder.
AddUserBuyCoursePop& openOrder() {
    const StudentClassItem item = order();
    auto& form = show<AddUserBuyCoursePop>();
    form.setStudentInfo(item);
    return form;
}

void addCells(Sheet& page) {
    const ProductItem package{.product_name = "私教减脂课", .remaining_course = 4, .coach_nickname = "陈志远"};
    const Size size{page.width(), 146};
    // The two cells show the same package with different arguments and backgrounds, so a change to
    // the cell can be checked in both states.
    page.add(RowNode::create<SelectProductItemNode>("student_item_bg.png", size))
        ->setProductItem(package, false, 3, false);
    page.add(RowNode::create<SelectProductItemNode>("white_btn.png", size))->setProductItem(package, true, -1, true);
    page.add(RowNode::create<CourseItemNode>("input_bg.png", {page.width(), 100}))->setProductItem(draft());
    // The only cell here that depends on a request; the others use the values above or the draft.
    page.add(RowNode::create<CoachOrderNode>("class_item_bg.png", size))->setClassItem(order());
}

// StudentProductListPop is set up either by member or by coach, so its rows call different
// setters.
const Area packagesAndOrders{
    {DEMO_SCREEN(OrderListMgrLayer)},
    {DEMO_SCREEN(ShopProductListPop)},
    {DEMO_SCREEN(ShopProductDetailPop), "", openProduct},
    {DEMO_SCREEN(ShopProductEditPop)},
    {DEMO_SCREEN(ShopProductEditPop), "edit", editProduct},
    {DEMO_SCREEN(StudentProductListPop), "", [] { show<StudentProductListPop>().setStudentId(member); }},
    {DEMO_SCREEN(StudentProductListPop), "coach",
     [] { show<StudentProductListPop>().setCoachItem({.coach_id = busyCoach}); }},
    {DEMO_SCREEN(StudentProductListPop), "idle",
     [] { show<StudentProductListPop>().setCoachItem({.coach_id = idleCoach}); }},
    {DEMO_SCREEN(StudentProductListPop), "choosing", choosePackages},
    {DEMO_SCREEN(TransferProductLayer), "", openTransfer},
    {DEMO_SCREEN(StudentProductDetailPop), "", openPackage},
    {DEMO_SCREEN(AddUserTargetStepFirstDisplayPop), "", openBoughtPackage},
    {DEMO_SCREEN(AddUserTargetStepFirstPop), "",
     [] { show<AddUserTargetStepFirstPop>().setStudentId(member, true, false); }},
    {DEMO_SCREEN(AddUserTargetStepFirstPop), "next",
     [] { show<AddUserTargetStepFirstPop>().setStudentId(member, true, true); }},
    {DEMO_SCREEN(AddUserTargetStepFirstPop), "draft",
     [] { show<AddUserTargetStepFirstPop>().setStudentInfo(member, draft()); }},
    {DEMO_SCREEN(AddUserBuyCoursePop), "",
     [] { show<AddUserBuyCoursePop>().setStudentId(member, Mode::anotherPackage); }},
    {DEMO_SCREEN(AddUserBuyCoursePop), "enrolment",
     [] { show<AddUserBuyCoursePop>().setStudentId(memberWithoutPackage, Mode::afterEnrolment); }},
    {DEMO_SCREEN(AddUserBuyCoursePop), "order", openOrder},
    {DEMO_SCREEN(AddUserBuyCoursePop), "change", [] { openOrder().setStudentId(member, Mode::changeOrder); }},
    sheet("PackageCells", addCells),
};

}  // namespace
}  // namespace demo
