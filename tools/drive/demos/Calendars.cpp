// The calendars and lists of courses, and the steps of a booking.

#include "app/CourseActions.h"
#include "app/LayerPop.h"
#include "app/LogicMgr.h"
#include "base/util.h"
#include "model/Rows.h"
#include "screens/courses/ClassesDateGridLayer.h"
#include "screens/courses/ClassesListLayer.h"
#include "screens/courses/SelectProductLayer.h"
#include "screens/courses/SelectStudentLayer.h"
#include "screens/courses/ShopGridDateCoursrListLayer.h"
#include "tools/drive/Demo.h"
#include "ui/cells/ClassItemLeftNode.h"
#include "ui/cells/ClassItemRightNode.h"
#include "ui/cells/ClassedItemNode.h"
#include "ui/cells/CourseListItemNode.h"
#include "ui/cells/MainClassedItemNode.h"
#include "ui/cells/MainStudentItemNode.h"
#include "ui/cells/MemberParts.h"

namespace demo {
namespace {

/// Of the demo studio's classes.
enum Course { prepared = 1, unplanned = 2, group = 5, finished = 12 };

// Asks the server again at each call and keeps nothing. `fetchWith` settles, so frames may pass
// meanwhile.
std::vector<StudentClassItem> fetchToday() {
    // `fetch` does not fit here: it passes the callback, requester and flag last, and this method
    // takes two more arguments after them.
    const json::Document list = fetchWith([](const ApiCompletionCallback& callback, zr::ZRRef* requester) {
        ZR::getInstance()->get_course_list(0, CourseFilter_all, 0, 0, 1, 0, 0, 0, callback, requester, false,
                                           CoursePeriod_day, 0);
    });
    return readCourseList(list.root(), CourseTimes::booked);
}

// The edited item is shared through `logic()`, so it is cleared before the times are set;
// otherwise values from a booking shown earlier would remain. The openers below call this before
// they open their screen.
void pickTime() {
    logic().editClassItem.clearAllItem();
    logic().editClassItem.set_ocourse_bespeak_begin_time(util::getNowDate() + " 21:00:00");
    logic().editClassItem.set_ocourse_bespeak_end_time(util::getNowDate() + " 22:00:00");
}

void openOneToOne() {
    pickTime();
    layers().showLayerWithIndex(LayerPop_SelectOneStudentLayer, true);
}

void openProducts() {
    pickTime();
    openGroupBooking();
}

void openHolders() {
    constexpr int groupProduct = 3;
    openProducts();
    // Lets the product screen finish its requests and animations before the next screen opens over
    // it. A failure to settle is ignored here.
    drive::settle();
    auto& picker = show<SelectStudentLayer>();
    picker.setType(BookingRole::newCourse);
    picker.setProductId(groupProduct, CourseType_group);
}

// Fetched before the screen is opened, as fetching settles and would run frames of a screen that
// has no courses yet.
void openHour() {
    const std::vector<StudentClassItem> courses = fetchToday();
    show<ShopGridDateCoursrListLayer>().setCoachId(courses, CourseStatus_booked);
}

// The layer is placed by the size it has before its request is sent, so a later change of size
// does not move what is below.
template <class Layer>
void addLayer(Sheet& page) {
    page.add(Layer::create())->requestAction();
}

// Rows follow the order of the server's list, not that of `ids`, and an id that is not among
// today's courses gives no row. With {group, finished}, courses 5 and 12 are shown and the others
// skipped. Each cell gets its size on creation, since the sheet places it before `fill` runs.
template <class Cell>
void addCells(Sheet& page, float height, void (Cell::*fill)(const StudentClassItem&),
              std::initializer_list<Course> ids) {
    for (const StudentClassItem& course : fetchToday()) {
        if (std::ranges::count(ids, course.course_id) == 0) continue;
        (page.add(RowNode::create<Cell>("class_item_bg.png", {page.width(), height}))->*fill)(course);
    }
}

void fillClassCards(Sheet& page) {
    addCells(page, 112, &MainStudentItemNode::setStudentClassItem, {group, finished});
    addCells(page, 112, &MainClassedItemNode::setStudentClassItem, {group, finished});
    addCells(page, 112, &ClassedItemNode::setClassItem, {group, finished});
    addCells(page, 112, &ClassItemLeftNode::setClassItem, {unplanned, group});
    addCells(page, 112, &ClassItemRightNode::setClassItem, {prepared, group});
}

// Shows one cell class through its different setters, as each lays out the same kind of row for
// another list.
void fillCourseCells(Sheet& page) {
    addCells(page, 146, &CourseListItemNode::setClassItem, {group, finished});
    addCells(page, 146, &CourseListItemNode::setStartCourseItem, {group});
    addCells(page, 160, &CourseListItemNode::setMainLayerItem, {unplanned});
    addCells(page, 146, &CourseListItemNode::setMonthLectureItem, {finished});
    // Member 110 has an order in effect and one that waits for confirmation.
    constexpr int withPendingOrders = 110;
    const json::Document orders =
        fetch(&ZR::get_student_order_list, 0, withPendingOrders, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    const std::vector<StudentClassItem> rows = readRows(orders["rows"], readOrderAsClass);
    // One row for each status, the effective order first. Only the first order of a status is
    // shown, and a status without one is skipped.
    for (OrderStatus status : {OrderStatus_effective, OrderStatus_pending}) {
        const auto order = std::ranges::find(rows, status, &StudentClassItem::student_order_status);
        if (order == rows.end()) continue;
        page.add(RowNode::create<CourseListItemNode>("class_item_bg.png", {page.width(), 146}))
            ->setMonthSaleItem(*order);
    }
    // The title takes its label from the first course, so a day without courses has none.
    if (const std::vector<StudentClassItem> today = fetchToday(); !today.empty()) {
        page.add(ClassesListLayer::createTitleLayout(today.front().day_label));
    }
}

// Constructing this object registers the entries. Order matters where a screen has several: `open`
// without a variant takes the first, so the plain product screen stands before "member".
const Area calendars{
    {DEMO_SCREEN(ClassesLayer)},
    {DEMO_SCREEN(ClassesLayerPop)},
    {DEMO_SCREEN(SelectCourseTimeLayer)},
    {DEMO_SCREEN(SelectOneStudentLayer), "", openOneToOne},
    {DEMO_SCREEN(SelectProductLayer), "", openProducts},
    {DEMO_SCREEN(SelectProductLayer), "member",
     [] { member::openBooking({.student_id = 102, .student_nickname = "张伟"}); }},
    {DEMO_SCREEN(SelectStudentLayer), "", openHolders},
    {DEMO_SCREEN(ShopCourseListPop)},
    {DEMO_SCREEN(ShopGridDateCoursrListLayer), "", openHour},
    sheet("ClassCards", fillClassCards),
    sheet("ClassesDateGridLayer", addLayer<ClassesDateGridLayer>),
    sheet("ClassesListLayer", addLayer<ClassesListLayer>),
    sheet("CourseListItemNode", fillCourseCells),
};

}  // namespace
}  // namespace demo
