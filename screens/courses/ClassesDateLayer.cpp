#include "screens/courses/ClassesDateLayer.h"

#include "ui/cells/DateListNode.h"

bool ClassesDateLayer::init() {
    if (!WeekPagerLayer::init()) return false;
    addPager(this, {{}, size()});
    addStateBar();
    return true;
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
    if (added) added->requestList();
    updateClassState();
}
