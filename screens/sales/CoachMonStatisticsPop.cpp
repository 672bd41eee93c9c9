/*
 * Shows this month's sales or lessons under two tabs that share one header and one item vector.
 * Each tab tap, and each appearance of the page, goes through selectedButton, which empties the
 * list, switches, rebuilds the header and sends the request. The reply replaces the items, fills
 * the header figures and then reloads the list.
 */
#include "screens/sales/CoachMonStatisticsPop.h"

#include "model/Reports.h"
#include "screens/Screen.h"
#include "ui/AddTextFormNode.h"
#include "ui/AddTitleFormNode.h"
#include "ui/MultTableNode.h"
#include "ui/cells/CourseListItemNode.h"

namespace {

bool readSale(json::View row, StudentClassItem& order) {
    return readOrderAsClass(row, order) && order.course_type_id != CourseType_trial;
}

bool readLesson(json::View row, StudentClassItem& lesson) {
    if (!readCourse(row, lesson, CourseTimes::held) || lesson.course_type_id == CourseType_trial) return false;
    // Rewrites the label as month/day, such as 5/12; an empty label stays empty.
    if (!lesson.day_label.empty()) lesson.day_label = format("%d/%d", lesson.month, lesson.day);
    // Every entry was charged, also one that repeats or lacks an id.
    lesson.course_student_list = readRows(row["course_student_list"], readParticipant);
    return true;
}

}  // namespace

bool CoachMonStatisticsPop::init() {
    if (!ListLayer::init()) return false;
    addTitleBar(tr(Text::monthStatistics));
    loadPop();
    addTabs();
    return true;
}

void CoachMonStatisticsPop::addTabs() {
    auto* tabs = MultTableNode::create({width(), 88}, {{salesTab, "月销售"}, {lessonsTab, "月授课"}}, touchHandler());
    const float below = ui::place(this, tabs, {width() / 2, getTopY() - tabs->height() / 2})->frame().y;
    headerBox_ = ui::place(this, Panel::create(), {0, below});
    // Anchored at its top left, the header grows downwards from the tabs as rows are added. Each
    // list carries its tab as the tag, which fillList reads to choose the cell layout.
    headerBox_->setAnchor(anchor::topLeft);
    headerBox_->setArrangement(Panel::Arrangement::column);
    for (const Tab tab : {salesTab, lessonsTab}) addList({0, 0, width(), below}, Pull::none, tab);
}

void CoachMonStatisticsPop::refreshData() {
    if (logic().getSelectModuleId() == ModuleId_students) requestAction();
}

// The order matters: list() is the selected list, so the old one is emptied before the switch, and
// buildHeader reads the new selection. The header's bottom edge is known only once its rows are
// in, and the list takes the height left beneath it.
void CoachMonStatisticsPop::selectedButton(int tab) {
    list()->removeAllItems();
    selectListView(tab);
    buildHeader();
    list()->setSize({width(), headerBox_->frame().y});
    requestList();
}

void CoachMonStatisticsPop::buildHeader() {
    const bool sales = getSelectListViewId() == salesTab;
    headerBox_->removeAllChildren();
    headerBox_->setSize({width(), 0});

    addHeaderRow(ImageView::create("mini_line_S_height.png"));
    // removeAllChildren has just dropped the old rows, so both pointers are set anew. The sales
    // tab has no lesson count, hence null there.
    lessonCountRow_ = sales ? nullptr : addFigureRow("本月授课总数");
    amountRow_ = addFigureRow(sales ? "本月销售总额" : "本月课消金额");
    addHeaderRow(ImageView::create("mini_line_height.png"));
    auto* title = RowNode::create<AddTitleFormNode>("class_item_bg.png", {width(), 108});
    title->setTextContent(sales ? "本月销售订单" : "本月授课详情");
    addHeaderRow(title);
}

void CoachMonStatisticsPop::addHeaderRow(Widget* row) {
    headerBox_->addChild(row);
    // The box is enlarged by each row's height: the 108 high title moves the lower edge down by
    // 108.
    headerBox_->setSize({width(), headerBox_->height() + row->height()});
}

AddTextFormNode* CoachMonStatisticsPop::addFigureRow(const std::string& caption) {
    auto* row = AddTextFormNode::create(AutoTextFieldType::richValue, 336, 0, 750, 112);
    row->setLeftText(caption);
    // Blanks hold the place until the reply brings the figure.
    row->setRichTextValue(" ", " ");
    addHeaderRow(ui::fieldRow(row));
    return row;
}

void CoachMonStatisticsPop::requestList(bool) {
    const int tab = getSelectListViewId();
    const auto take = [this, tab](std::vector<StudentClassItem>& items) {
        // A reply for the tab that was left is dropped. It would otherwise fill the shared items
        // with the wrong kind, and showLessons would use lessonCountRow_, which is null on the
        // sales tab.
        if (tab != getSelectListViewId()) return;
        monthItems_.swap(items);
        tab == salesTab ? showSales() : showLessons();
        reloadList();
    };
    const auto onLoaded = onRows<StudentClassItem>(tab == salesTab ? readSale : readLesson, take);
    if (tab == salesTab) {
        api().get_student_order_list(0, 0, 0, api().getUserID(), 0, 0, 0, 0, DateType_month, 0, 0, 0, onLoaded, this,
                                     true);
    } else {
        api().get_course_list(0, CourseFilter_finished, 0, 0, 1, 0, 0, 0, onLoaded, this, true, DateType_month, 0);
    }
}

void CoachMonStatisticsPop::showSales() {
    double salesTotal = 0;
    for (const StudentClassItem& order : monthItems_) {
        // Pending orders stay in the list but don't count: 1000 settled and 500 pending shows
        // 1000.00.
        if (order.student_order_status != OrderStatus_pending) salesTotal += order.total_price;
    }
    amountRow_->setRichTextValue(format("%.02f", salesTotal), "元");
}

// Sums the unit price of each participant, not of each lesson: one lesson with three at 100 and
// one with a single participant at 150 show 2节 and 450.00元.
void CoachMonStatisticsPop::showLessons() {
    double lessonValue = 0;
    for (const StudentClassItem& lesson : monthItems_) {
        for (const StudentItem& student : lesson.course_student_list) lessonValue += student.course_unit_price;
    }
    lessonCountRow_->setRichTextValue(std::to_string(monthItems_.size()), "节");
    amountRow_->setRichTextValue(format("%.02f", lessonValue), "元");
}

void CoachMonStatisticsPop::fillList(RefreshListView& list) {
    for (const StudentClassItem& item : monthItems_) {
        auto* cell = RowNode::create<CourseListItemNode>("class_item_bg.png", {width(), 146});
        list.tag() == salesTab ? cell->setMonthSaleItem(item) : cell->setMonthLectureItem(item);
        list.pushBackCustomItem(ui::listRow(cell));
    }
}

void CoachMonStatisticsPop::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == backButtonName) close();
    if (name == MultTableNode::tabName) selectedButton(sender->tag());
}
