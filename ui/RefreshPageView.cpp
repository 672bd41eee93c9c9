/*
 * Turns a list into a pager: each page takes the view's size, and a release settles on the nearest
 * page or, after a fast fling, on its neighbour. The first press notes the page it starts on, each
 * move of the content updates the current page and the dots, and the end of the auto scroll
 * compares the two pages to decide whether a turn is reported. That report clears `touchBegun_`,
 * which lets the next press note a new starting page. The dots are optional, so `indicator_` is
 * null until they are enabled.
 */
#include "ui/RefreshPageView.h"

#include <algorithm>

namespace {

/// In points a second; a slower release only snaps.
constexpr float turningSpeed = 500;
// Far above the content, which the scroll view adds at 1, so that the dots stay in front of the
// pages.
constexpr int indicatorZ = 10000;
constexpr Color selectedDotColor{107, 111, 115};

}  // namespace

bool RefreshPageView::init() {
    if (!RefreshListView::init()) return false;
    setDirection(Direction::HORIZONTAL);
    setMagneticType(MagneticType::CENTER);
    return true;
}

void RefreshPageView::setDirection(Direction direction) {
    RefreshListView::setDirection(direction);
    if (direction == Direction::HORIZONTAL) setIndicatorPositionAsAnchorPoint({0.5, 0.01});
    if (direction == Direction::VERTICAL) setIndicatorPositionAsAnchorPoint({0.1, 0.5});
    // Dots that exist already turn with the view; new ones read the direction when they are made.
    restyleIndicator(&Look::vertical, direction == Direction::VERTICAL);
}

void RefreshPageView::copyFrom(const Widget& other) {
    RefreshListView::copyFrom(other);
    const auto& view = static_cast<const RefreshPageView&>(other);
    eventCallback_ = view.eventCallback_;
    legacyListener_ = view.legacyListener_;
    currentPageIndex_ = view.currentPageIndex_;
    previousPageIndex_ = view.previousPageIndex_;
    autoScrollStopEpsilon_ = view.autoScrollStopEpsilon_;
    indicatorAnchor_ = view.indicatorAnchor_;
    touchBegun_ = view.touchBegun_;
}

// Pages

void RefreshPageView::movePageABC(int a, int b, int c) {
    if (!getItem(a) || !getItem(b) || !getItem(c)) return;
    // With pages P, Q, R at a, b, c the first swap gives Q, P, R and the second R, P, Q.
    std::swap(items_[a], items_[b]);
    std::swap(items_[a], items_[c]);
    onItemListChanged();
    requestDoLayout();
}

std::vector<Panel*> RefreshPageView::getPages() const {
    std::vector<Panel*> pages;
    for (int index = 0; index < itemCount(); ++index) pages.push_back(getPage(index));
    return pages;
}

void RefreshPageView::onItemListChanged() {
    if (indicator_) indicator_->setPageCount(itemCount());
}

void RefreshPageView::remedyLayoutParameter(Widget* page, int index) {
    page->setSize(size());
    RefreshListView::remedyLayoutParameter(page, index);
}

void RefreshPageView::onSizeChanged() {
    RefreshListView::onSizeChanged();
    // The dots are placed in points, so the fractions have to be applied again to the new size.
    setIndicatorPositionAsAnchorPoint(indicatorAnchor_);
}

void RefreshPageView::layout() {
    RefreshListView::layout();
    // A layout can put another page in the centre without going through `moveInnerContainer`.
    if (indicator_) indicator_->setCurrentPage(centerIndex());
}

// Turning

void RefreshPageView::scrollToItem(int index, float seconds) {
    RefreshListView::scrollToItem(index, anchor::middle, anchor::middle, seconds < 0 ? getScrollDuration() : seconds);
}

void RefreshPageView::moveInnerContainer(Vec2 delta, bool canStartBounceBack) {
    RefreshListView::moveInnerContainer(delta, canStartBounceBack);
    // Read after the move, because `centerIndex` goes by where the content stands now.
    currentPageIndex_ = centerIndex();
    if (indicator_) indicator_->setCurrentPage(currentPageIndex_);
}

void RefreshPageView::handlePressLogic(const Touch& touch) {
    RefreshListView::handlePressLogic(touch);
    // A second press that catches the pages in mid-scroll keeps the page noted by the first, so
    // the turn is still measured from where the gesture began.
    if (!std::exchange(touchBegun_, true)) currentPageIndex_ = previousPageIndex_ = centerIndex();
}

void RefreshPageView::handleReleaseLogic(const Touch& touch) {
    RefreshListView::handleReleaseLogic(touch);
    const Widget* page = getCenterItemInCurrentView();
    if (!page) return;

    const Vec2 velocity = flattened(calculateTouchMoveVelocity());
    const Vec2 toPage = flattened(itemDestination(*page, anchor::middle, anchor::middle) - getInnerContainerPosition());
    // If page 1 of 320 points is dragged 200 to the left, page 2 is the nearest and lies 120
    // further left. A fling to the left then heads for page 2 and only snaps, as a further step
    // would skip to page 3.
    const bool headsForPage = velocity.x * toPage.x > 0 || velocity.y * toPage.y > 0;
    if (velocity.length() < turningSpeed || headsForPage) return startMagneticScroll();

    // Content that moves left or up brings in the page with the next index. At either end the
    // clamp leads back to the same page.
    const int step = velocity.x < 0 || velocity.y > 0 ? 1 : -1;
    currentPageIndex_ = std::clamp(centerIndex() + step, 0, itemCount() - 1);
    scrollToItem(currentPageIndex_);
}

void RefreshPageView::addEventListener(RefreshPageViewCallback callback) {
    eventCallback_ = std::move(callback);
    listenForTurns(true);
}

void RefreshPageView::listenForTurns(bool alsoFromOuterPages) {
    // The listener goes by its sender, because a clone gets a copy of it.
    RefreshScrollView::addEventListener(
        [alsoFromOuterPages](RefreshScrollView* sender, RefreshScrollView::EventType type) {
            if (type != RefreshScrollView::EventType::AUTOSCROLL_ENDED) return;
            auto& view = static_cast<RefreshPageView&>(*sender);
            const bool fromOuterPage = view.previousPageIndex_ == 0 || view.previousPageIndex_ == 2;
            if (view.previousPageIndex_ != view.currentPageIndex_ || (alsoFromOuterPages && fromOuterPage)) {
                view.pageTurningEvent();
            }
        });
}

void RefreshPageView::pageTurningEvent() {
    if (const auto listener = legacyListener_) listener(this, RefreshPageViewEventType::TURNING);
    if (const auto callback = eventCallback_) callback(this, EventType::TURNING);
    sendEvent(static_cast<int>(EventType::TURNING));
    touchBegun_ = false;
}

// The dots

void RefreshPageView::setIndicatorEnabled(bool enabled) {
    if (enabled == (indicator_ != nullptr)) return;
    if (!enabled) return removePart(std::exchange(indicator_, nullptr));

    indicator_ = engine::PageIndicator::create();
    indicator_->setLook({.vertical = getDirection() == Direction::VERTICAL, .selectedColor = selectedDotColor});
    indicator_->setPageCount(itemCount());
    indicator_->setCurrentPage(centerIndex());
    addPart(indicator_, indicatorZ);
    setIndicatorPositionAsAnchorPoint(indicatorAnchor_);
}

void RefreshPageView::setIndicatorPositionAsAnchorPoint(Vec2 fractions) {
    indicatorAnchor_ = fractions;
    if (indicator_) indicator_->setPosition(size().at(fractions));
}

void RefreshPageView::setIndicatorPosition(Vec2 position) {
    if (!indicator_) return;
    // Kept as fractions too, so that a later resize holds the place; a view without an area would
    // divide by zero.
    if (width() > 0 && height() > 0) indicatorAnchor_ = {position.x / width(), position.y / height()};
    indicator_->setPosition(position);
}

void RefreshPageView::setIndicatorIndexNodesTexture(const std::string& picture) {
    restyleIndicator(&Look::dotPicture, engine::textures::load(picture));
}

RefreshPageView::Look RefreshPageView::indicatorLook() const {
    constexpr Color none{0, 0, 0, 0};
    return indicator_ ? indicator_->look() : Look{.spacing = 0, .dotScale = 0, .dotColor = none, .selectedColor = none};
}
