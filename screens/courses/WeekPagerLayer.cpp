/*
 * Keeps a window of three week pages and moves it along the calendar, so that turning never
 * reaches an end. A finished scroll leads to delayOpenRefresh, which swaps one outer page for a
 * new one and puts the pager back on the middle. Subclasses build the pages and hear of the result
 * through onTurned. The pager and the state bar must both exist before updateClassState runs,
 * since it reads the middle page and writes the label.
 */
#include "screens/courses/WeekPagerLayer.h"

#include "screens/Screen.h"
#include "ui/RefreshPageView.h"
#include "ui/cells/WeekPageNode.h"

bool WeekPagerLayer::init() {
    if (!BaseLayer::init()) return false;
    setSize({width(), logic().getContentHeight()});
    loadPop();
    observe(notice::updateLeftClass, [this] { updateLeftClass(); });
    observe(notice::updateClassState, [this] { updateClassState(); });
    return true;
}

RefreshPageView* WeekPagerLayer::addPager(Node* parent, const Rect& frame) {
    pager_ = ui::place(parent, RefreshPageView::create(), frame.origin());
    pager_->setSize(frame.size());
    pager_->setScrollDuration(0.6f);
    // The event comes before the scroll's last move, which would undo the jump back to the middle.
    pager_->addEventListener([this](RefreshPageView*, RefreshPageView::EventType) {
        run(action::sequence({action::delay(0.05f), action::call([this] { delayOpenRefresh(); })}));
    });
    for (int index = 0; index < pageCount; ++index) insertPage(index);
    pager_->setCurrentPageIndex(middlePage);
    return pager_;
}

void WeekPagerLayer::addStateBar() {
    auto* bar =
        ui::addStretchedImage(this, "action_bg.png", {width(), calendar::stateBarHeight}, anchor::bottomLeft, {});
    state_ = ui::addLabel(bar, "", style::smallWhite, anchor::middle, bar->center());
}

WeekPageNode* WeekPagerLayer::pageAt(int index) const {
    return static_cast<WeekPageNode*>(pager_->getItem(index));
}

WeekPageNode* WeekPagerLayer::insertPage(int index) {
    WeekPageNode* added = createPage();
    added->requestAction(weekOffset_ + index - middlePage);
    pager_->insertPage(added, index);
    return added;
}

void WeekPagerLayer::delayOpenRefresh() {
    const int step = pager_->getCurPageIndex() - middlePage;
    if (step == 0) return onTurned(nullptr);

    // Changes before insertPage, which works out the new page's week from it. A forward turn from
    // week 0 gives 1, and the page added at index 2 asks for 1 + 2 - 1 = 2.
    weekOffset_ += step;
    // Forward, step is 1: page 0 goes, the others move down to 0 and 1, and index 2 is free. Back,
    // step is -1: page 2 goes and the new page is put in at 0.
    page(middlePage - step)->willDestorty();
    pager_->removePageAtIndex(middlePage - step);
    WeekPageNode* added = insertPage(middlePage + step);
    pager_->setCurrentPageIndex(middlePage);
    onTurned(added);
}

void WeekPagerLayer::updateClassState() {
    state_->setText(page()->getClassState());
}
