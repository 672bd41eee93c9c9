/*
 * Sets a pager of week pages beside a column of hours, both inside one list that scrolls below a
 * fixed header. A turn of the page loads the page now shown, and the notice with that page's week
 * then refreshes the header.
 */
#include "screens/courses/ClassesDateGridLayer.h"

#include "app/Notifications.h"
#include "ui/RefreshPageView.h"
#include "ui/cells/DateGridListNode.h"

bool ClassesDateGridLayer::init() {
    if (!WeekPagerLayer::init()) return false;
    ui::addStretchedImage(this, "class_item_bg.png", size(), anchor::bottomLeft, {});
    header_ = calendar::addHeader(this);
    initCalendar();
    // Needs the header and the first pages, so it comes after both are made.
    loadDate();
    addStateBar();
    observe(notice::updateGridDateListTime, [this](const Payload& week) { updateGridDateListTime(week); });
    return true;
}

void ClassesDateGridLayer::initCalendar() {
    auto* grid = Panel::create({width(), calendar::gridHeight()});
    calendar::addHourLabels(grid);
    // The pager starts one pitch from the left to leave the hours uncovered, and is narrower by
    // the same pitch.
    addPager(grid, {calendar::pitch(), 0, width() - calendar::pitch(), grid->height()});

    constexpr int listId = 1;
    initListViewMap({{.id = listId, .size = {width(), height() - calendar::headerHeight}}});
    selectListView(listId);
    calendar::pushGrid(*getListViewRefreshDirection(listId).view, grid);
}

WeekPageNode* ClassesDateGridLayer::createPage() const {
    DateGridListNode* added = DateGridListNode::create();
    added->setCoachId(coachId_);
    return added;
}

void ClassesDateGridLayer::requestAction() {
    // A page made before setCoachId still has the earlier id, so it is set again before each
    // request.
    page()->setCoachId(coachId_);
    page()->requestList();
}

void ClassesDateGridLayer::updateGridDateListTime(const Payload& week) {
    // When a class ends, the neighbours load and announce their weeks as well.
    if (week == page<DateGridListNode>()->weekText()) loadDate();
}

void ClassesDateGridLayer::loadDate() {
    calendar::showWeek(header_, page()->week());
}
