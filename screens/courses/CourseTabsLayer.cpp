/*
 * Puts a strip of tabs above a set of lists, one list for each tab. A tapped tab goes through
 * selectedButton, which shows its list and calls requestList; the subclass stores the courses in
 * courses_ under the same id, and fillList turns them into rows through addRows.
 */
#include "screens/courses/CourseTabsLayer.h"

#include "screens/Screen.h"
#include "ui/MultTableNode.h"

namespace {

constexpr char tabName[] = "select_table";
constexpr float tabHeight = 88;

}  // namespace

bool CourseTabsLayer::init() {
    if (!ListLayer::init()) return false;
    setSize({width(), logic().getContentHeight()});
    loadPop();
    return true;
}

void CourseTabsLayer::addTabs(const std::vector<Tab>& tabs, int selectedId, Pull pull) {
    auto* strip = ui::place(this, MultTableNode::create(), {width() / 2, height() - tabHeight / 2});
    const Node* rule = ui::addImage(this, "mini_line.png", anchor::middleTop, {width() / 2, height() - tabHeight});
    std::vector<MultItem> items;
    for (const Tab& tab : tabs) {
        // The tabs share the width evenly: three tabs on a width of 750 get 250 each.
        items.push_back({tab.id, {width() / tabs.size(), tabHeight}, tab.title});
        addList({0, 0, width(), rule->frame().center().y}, pull, tab.id);
    }
    strip->setViewContentSize({width(), tabHeight});
    strip->setMultTouchName(tabName);
    strip->addButtonTouchEventListener(touchHandler());
    strip->setMultItemList(items, selectedId);
    // Only shows the list; its courses are asked for later, through requestAction.
    selectListView(selectedId);
}

void CourseTabsLayer::touchEvent(Node* sender, TouchPhase phase) {
    if (ui::tappedName(sender, phase) == tabName) selectedButton(sender->tag());
}

void CourseTabsLayer::selectedButton(int id) {
    // The tip belongs to the list shown before; fillList decides on it anew for this one.
    setNoDataTipsVisible(false);
    selectListView(id);
    requestList();
}

void CourseTabsLayer::fillList(RefreshListView& list) {
    const std::vector<StudentClassItem>& courses = courses_[list.tag()];
    // A late reply can fill a hidden list, which must not change the tip that all lists share.
    if (list.isVisible()) setNoDataTipsVisible(courses.empty());
    addRows(list, courses);
}

void CourseTabsLayer::onRowSelected(RefreshListView& list) {
    const std::vector<StudentClassItem>& courses = courses_[list.tag()];
    const auto course = std::ranges::find(courses, list.selectedTag(), &StudentClassItem::course_id);
    // A row whose course is no longer stored opens nothing.
    if (list.selectedCell() && course != courses.end()) onCourseSelected(list.tag(), *course);
}
