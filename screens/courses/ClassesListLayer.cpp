/*
 * Shows a coach's courses under two tabs, each with a list of its own. The reply to a request is
 * stored under the filter it was asked for, sorted, and then shown as one nested list per day. A
 * deletion starts at a button inside such a day list; once it succeeds, the course is taken out of
 * the stored ones and the list is rebuilt without a new request.
 */
#include "screens/courses/ClassesListLayer.h"

#include "app/CourseActions.h"
#include "screens/Screen.h"
#include "ui/cells/ClassItemLeftSideNode.h"
#include "ui/cells/ClassItemMiddleNode.h"
#include "ui/cells/MemberParts.h"

namespace {

constexpr char tabName[] = "beikeSelect";
constexpr char underlineName[] = "bottom_line";
constexpr char deleteName[] = "delete";
constexpr float tabHeight = 88;

}  // namespace

bool ClassesListLayer::init() {
    if (!CourseTabsLayer::init()) return false;
    // The tabs are centred on their positions and meet without a gap: at a width of 750 each is
    // 250 wide, so they cover 125 to 375 and 375 to 625.
    tabs_ = {addTab(CourseFilter_booked, "未备课课程", width() / 3),
             addTab(CourseFilter_prepared, "已备课课程", 2 * width() / 3)};
    const Node* rule = ui::addImage(this, "mini_line.png", anchor::middleTop, {width() / 2, height() - tabHeight - 13});
    for (const Button* tab : tabs_) addList({0, 0, width(), rule->frame().center().y}, Pull::top, tab->tag());
    observe(notice::refreshClassList, [this] { requestAction(); });
    return true;
}

Button* ClassesListLayer::addTab(CourseFilter filter, const std::string& title, float x) {
    Button* tab = ui::addButton(this,
                                {.name = tabName,
                                 .size = Size(width() / 3, tabHeight),
                                 .title = title,
                                 .style = style::plainSmallSecondary,
                                 .anchor = anchor::middleTop,
                                 .position = {x, height()}},
                                touchHandler());
    // The tabs share one name, so the tag tells them apart. It is also the id of the tab's list
    // and the key of its stored courses.
    tab->setTag(filter);
    tab->setTitleOffset({0, -20});
    ImageView* underline = ui::addImage(tab, "bottom_line.png", anchor::middle, {tab->width() / 2, -12});
    underline->setSize({tab->width(), underline->height()});
    underline->setName(underlineName);
    underline->setVisible(false);
    return tab;
}

Panel* ClassesListLayer::createTitleLayout(const std::string& text) {
    auto* strip = Panel::create({VisibleRect::width(), 80});
    const Label* title =
        ui::addLabel(strip, text, style::bodyGreen, anchor::middle, {strip->width() / 8, strip->height() - 50});
    ui::addImage(strip, "mini_line.png", anchor::middleTop, {strip->width() / 2, title->frame().y - 8});
    return strip;
}

void ClassesListLayer::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == tabName) selectedButton(sender->tag());
    if (name == deleteName) deleteCourse(sender);
}

void ClassesListLayer::selectedButton(int filter) {
    for (Button* tab : tabs_) {
        const bool selected = tab->tag() == filter;
        if (selected) tab->setTitleStyle({font::standard, 28, color::green});
        // A disabled tab is the one selected until now, and only that one needs its plain style
        // back. This has to run before setEnabled below, which overwrites the state it reads.
        if (!selected && !tab->isEnabled()) tab->setTitleStyle({font::standard, 24, color::text});
        tab->setEnabled(!selected);
        tab->childNamed(underlineName)->setVisible(selected);
    }
    CourseTabsLayer::selectedButton(filter);
}

// Loading

void ClassesListLayer::requestList(bool) {
    // Kept with the request, because another tab may be selected by the time the reply comes.
    const int filter = getSelectListViewId();
    api().get_course_list(coachId_, filter, 1, 0, 1, 0, 0, 0,
                          onSuccess([this, filter](json::View data) { parseCourseList(filter, data); }), this, true,
                          CoursePeriod_any, 0);
}

void ClassesListLayer::parseCourseList(int filter, json::View data) {
    std::vector<StudentClassItem>& courses = courses_[filter];
    courses.clear();
    for (StudentClassItem& course : readCourseList(data, CourseTimes::booked)) {
        // Without a begin time a course has no place in a list ordered by day and minute.
        if (course.course_bespeak_begin_time.empty()) continue;
        // Of entries with the same id the last one stays: ids 5, 7, 5 leave 7 and the second 5.
        std::erase_if(courses, [&](const StudentClassItem& known) { return known.course_id == course.course_id; });
        courses.push_back(std::move(course));
    }
    // Descending by day, then by minute: day 12 at 540, day 11 at 700 and day 12 at 600 become
    // 12/600, 12/540, 11/700. This also puts the courses of a day side by side, which addRows
    // relies on.
    std::ranges::sort(courses, std::greater(), [](const StudentClassItem& course) {
        return std::pair(course.date_number, course.begin_minute);
    });
    reloadList(filter);
}

void ClassesListLayer::addRows(RefreshListView& list, const std::vector<StudentClassItem>& courses) {
    // The inner loop moves the same iterator on, so this one has no step of its own. It runs at
    // least once for each day, since the date is taken from the course it starts with. Days 12,
    // 12, 11 give one list of two rows and one of a single row.
    for (auto course = courses.begin(); course != courses.end();) {
        RefreshListView* day = makeDayList();
        float dayHeight = 0;
        for (const int date = course->date_number; course != courses.end() && course->date_number == date; ++course) {
            Panel* row = makeRow(list.tag(), *course);
            day->pushBackCustomItem(row, true);
            dayHeight += row->height();
        }
        // The day list does not take touches to scroll, so it has to be as tall as all its rows
        // together.
        day->setSize({width(), dayHeight});
        list.pushBackCustomItem(day);
    }
}

RefreshListView* ClassesListLayer::makeDayList() {
    RefreshListView* day = RefreshListView::create();
    day->setTouchEnabled(false);
    day->setClipping(false);
    day->setEditType(true);
    // The delete button belongs to the day list, which holds the rows, and its taps arrive in
    // touchEvent under this name.
    day->setDeleteCallback(deleteName, touchHandler());
    return day;
}

Panel* ClassesListLayer::makeRow(int filter, const StudentClassItem& course) const {
    ClassCardNode* card = nullptr;
    if (filter == CourseFilter_prepared) {
        card = RowNode::create<ClassItemMiddleNode>("class_item_bg.png", {width(), 112});
    } else {
        card = RowNode::create<ClassItemLeftSideNode>("class_item_bg.png");
        card->initContentView();
    }
    card->setClassItem(course);
    // The tag is the course's id, which deleteCourse reads back from the row.
    return ui::listRow(card, course.course_id);
}

// Deleting

void ClassesListLayer::deleteCourse(Node* button) {
    // The button lies in one of the day lists, so that list is looked up first and then the row
    // within it.
    const RefreshListView* day = list()->getListViewWithButton(button);
    const Widget* row = day ? day->getItem(day->getDeleteIndex(button)) : nullptr;
    // One deletion runs at a time; a tap during a pending one is dropped, as is a tap whose row
    // can't be found.
    if (!row || deleting_.isPending()) return;
    // By id, because the list may be rebuilt before the reply.
    const auto onDeleted = [this, filter = getSelectListViewId(), id = row->tag()] { onCourseDeleted(filter, id); };
    api().del_course(row->tag(), deleting_.track(onSuccess(onDeleted)), this, true);
}

void ClassesListLayer::onCourseDeleted(int filter, int courseId) {
    // The filter is the one from the time of the tap, so the right list loses the course even
    // after a change of tab.
    std::erase_if(courses_[filter], [&](const StudentClassItem& course) { return course.course_id == courseId; });
    reloadList(filter);
}
