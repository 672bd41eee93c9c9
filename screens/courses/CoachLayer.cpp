/*
 * Requests the day's courses and rebuilds a scrolling list from the reply: a top block with date
 * and ring, one row for each course, and a closing block with a button. The first load, a pull and
 * the two notices all end in `requestList`, whose reply replaces `courses_` before the list is
 * filled again. The top block is made once and put into each new list, where it is only measured
 * and filled afresh. Its height has to be settled before the closing block, which takes up the
 * room that is left.
 */
#include "screens/courses/CoachLayer.h"

#include "app/CourseActions.h"
#include "base/util.h"
#include "model/DateTime.h"
#include "screens/Screen.h"
#include "ui/AddMainButtonNode.h"
#include "ui/AddTitleFormNode.h"
#include "ui/cells/CircleProgressNode.h"
#include "ui/cells/CourseListItemNode.h"

namespace {

constexpr float buttonHeight = 152;

/// The server's idea of today, where a course tells it.
DateTime dayOf(const std::vector<StudentClassItem>& courses) {
    // The device's date serves only when no course has a begin time. The loop runs to the end, so
    // the last time that is not empty wins: of 18:00, an empty one and 09:00, it is 09:00.
    std::string day = util::getNowDate();
    for (const StudentClassItem& course : courses) {
        if (!course.course_bespeak_begin_time.empty()) day = course.course_bespeak_begin_time;
    }
    return DateTime::parse(day);
}

}  // namespace

bool CoachLayer::init() {
    if (!ListLayer::init()) return false;
    setSize({width(), logic().getContentHeight()});
    loadPop();
    addList({{}, size()}, Pull::top);
    // It comes before the request, because filling the list needs the block and its labels.
    makeTopBlock();
    observe(notice::classFinished, [this] { refreshData(); });
    observe(notice::refreshCoachList, [this] { refreshData(); });
    requestList();
    return true;
}

void CoachLayer::makeTopBlock() {
    Panel* block = Panel::create();
    topBlock_ = RefPtr<Panel>(block);
    block->setName("top_item");
    block->setTouchEnabled(true);
    title_ = ui::addLabel(block, " ", style::body, anchor::middle, {});
    ring_ = block->addChild(CircleProgressNode::create(), 1);

    auto* header = RowNode::create<AddTitleFormNode>("main_btn_bg.png");
    header->initContentView();
    header->setTextContent("今日课程");
    // The header sits at the block's bottom edge, and y counts from there, so it keeps its place
    // when `fillTopBlock` changes the height. The other parts hang from the top and are placed
    // there each time.
    header_ = ui::place(block, header, {width() / 2, header->height() / 2});
    emptyHint_ = ui::addLabel(block, "今日没有备课学员", style::bodyMuted, anchor::middle, {});
}

void CoachLayer::refreshData() {
    // A notice that arrives while another module is selected sends no request.
    if (logic().getSelectModuleId() == ModuleId_workbench) requestAction();
}

void CoachLayer::requestList(bool) {
    api().get_course_list(0, CourseFilter_all, 0, 0, 1, 0, 0, 0,
                          onSuccess([this](json::View data) { parseTodayCourses(data); }), this, true, CoursePeriod_day,
                          0);
}

void CoachLayer::parseTodayCourses(json::View data) {
    courses_ = readCourseList(data, CourseTimes::heldIfFinished);
    reloadList();
}

void CoachLayer::fillList(RefreshListView& list) {
    list.pushBackCustomItem(topBlock_.get());
    fillTopBlock();
    // The courses come latest first, so walking backwards puts the earliest at the top. Each row
    // carries its course's id as tag, by which `onRowSelected` finds the course again.
    for (auto course = courses_.rbegin(); course != courses_.rend(); ++course) {
        auto* cell = RowNode::create<CourseListItemNode>("class_item_bg.png", {width(), 160});
        cell->setMainLayerItem(*course);
        list.pushBackCustomItem(ui::listRow(cell, course->course_id));
    }
    addBottomLayout(list);
}

void CoachLayer::fillTopBlock() {
    const DateTime day = dayOf(courses_);
    title_->setText(format("今日课程(%d月%d日)", day.month, day.day));
    const auto booked =
        static_cast<int>(std::ranges::count(courses_, CourseStatus_booked, &StudentClassItem::course_status));
    ring_->setPercentageText(booked);
    ring_->setClasses(booked, static_cast<int>(courses_.size()), true);

    // The whole-number division rounds up, adding one for each group of five booked courses that
    // has begun: 0 gives 104, 1 to 5 give 105, and 6 gives 106.
    const int ringMargin = 104 + (booked + 4) / 5;
    // The 66 above the title and the 40 below it make 106, of which 102 are counted here, so the
    // gap between ring and header is `ringMargin` less 4: 100 when nothing is booked.
    const float blockHeight = title_->height() + 102 + ring_->height() + ringMargin + header_->height();
    topBlock_->setSize({width(), blockHeight});
    title_->setPosition({width() / 2, blockHeight - 66 - title_->height() / 2});
    // The ring is placed by the title's frame, so the title must have its text and position first.
    ring_->setPosition({width() / 2, title_->frame().y - 40 - ring_->height() / 2});
    // This is negative while the block is lower than the layer, which puts the hint beneath the
    // block: a block of 600 in a layer of 1200 gives -100.
    emptyHint_->setPosition({width() / 2, (blockHeight - height()) / 6});
    emptyHint_->setVisible(courses_.empty());
}

void CoachLayer::addBottomLayout(RefreshListView& list) {
    const float room = height() - topBlock_->height() - courses_.size() * buttonHeight;
    // A long list makes `room` negative; the block still keeps the height of its button.
    auto* block = Panel::create({width(), std::max(buttonHeight, room)});
    block->setName("bottom_item");
    auto* button = RowNode::create<AddMainButtonNode>("main_btn_bg.png", {width(), buttonHeight});
    button->setTextItem("备一节课");
    button->setIconItem("main_btn_green_icon.png");
    button->setAddBtnCallback("action", touchHandler());
    ui::place(block, button, block->center());
    list.pushBackCustomItem(block);
}

void CoachLayer::onRowSelected(RefreshListView& list) {
    const auto course = std::ranges::find(courses_, list.selectedTag(), &StudentClassItem::course_id);
    if (list.selectedCell() && course != courses_.end()) openNextStep(*course);
}

void CoachLayer::touchEvent(Node* sender, TouchPhase phase) {
    if (ui::tappedName(sender, phase) == "action") logic().jumpModuleAction(ModuleId_classes, ModuleType_tappable);
}
