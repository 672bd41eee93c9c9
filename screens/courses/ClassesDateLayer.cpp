/*
 * Shows the weeks as pages that fill the layer. A full request loads every page, while a turn
 * loads just the page it added.
 */
#include "screens/courses/ClassesDateLayer.h"

#include "ui/RefreshPageView.h"
#include "ui/cells/DateListNode.h"

bool ClassesDateLayer::init() {
    if (!WeekPagerLayer::init()) return false;
    addPager(this, {{}, size()});
    addStateBar();
    return true;
}

void ClassesDateLayer::onSizeChanged() {
    WeekPagerLayer::onSizeChanged();
    // There is no pager until init has added it, and a size may be set before that.
    if (!pager()) return;
    // A new size takes the view back to its first page.
    const int shown = pager()->getCurPageIndex();
    pager()->setSize(size());
    pager()->setCurrentPageIndex(shown);
}

WeekPageNode* ClassesDateLayer::createPage() const {
    return DateListNode::create();
}

void ClassesDateLayer::requestAction() {
    for (int index = 0; index < pageCount; ++index) loadPage(index);
}

void ClassesDateLayer::loadPage(int index) {
    page<DateListNode>(index)->postMsg(index == middlePage);
    page(index)->requestList();
}

void ClassesDateLayer::onTurned(WeekPageNode* added) {
    // Without a new page there is nothing to load, but the class state is updated after every
    // turn.
    if (added) added->requestList();
    updateClassState();
}
