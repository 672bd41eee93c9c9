/*
 * Moves one content panel, at least as large as the view, behind the view's clipped area. Touches
 * arrive through a child or directly and meet in `routeTouch`; a press stops the running scroll,
 * moves drag the content, and a release starts a bounce or a glide. Timed scrolls keep their state
 * in `autoScroll_`, which a timer advances frame by frame. Drags, jumps and timed scrolls go
 * through `moveInnerContainer` to `placeContent`, which sets the position, looks for a pull to
 * refresh and tells the listeners. A pull shows the loading item first and confirms it when the
 * content starts back.
 */
#include "ui/RefreshScrollView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Stage.h"

namespace {

constexpr float pointsPerInch = 320;
/// How far a child's touch travels, in inches, before the view follows it.
constexpr float childFocusCancelOffset = 7.0f / 160;
/// How many whole points a child's touch may travel and still be a tap.
constexpr int tapTravel = 20;
constexpr std::size_t gatheredMoves = 5;
/// A fling goes as far as this many seconds at the release speed.
constexpr float flingReach = 0.4f;
constexpr float bounceSeconds = 0.6f;
/// Past an edge, an auto scroll runs this many times faster over as many times less of its way.
constexpr float brakingRatio = 20;
constexpr float refreshOvershoot = 95;
constexpr float pickerRowHeight = 72;
constexpr char autoScrollTimer[] = "autoScroll";

// An overshoot of up to 0.0001 points on both axes is taken for rounding and counts as none.
bool fltEqualZero(Vec2 vector) {
    constexpr float tolerance = 0.0001f;
    return std::abs(vector.x) <= tolerance && std::abs(vector.y) <= tolerance;
}

// The fraction is dropped, so a travel of 20.9 points counts as 20 and is still a tap.
int wholePoints(float distance) {
    return std::abs(static_cast<int>(distance));
}

/// How far the content is pulled away from each edge, given the move that would bring it back.
struct Pull {
    RefreshScrollView::MoveDirection side;
    RefreshDirection direction;
    Vec2 wayBack;

    // Positive when the content is pulled off this edge. An overshoot of (0, 30) asks for a move
    // of 30 up, so TOP gives 30, BOTTOM -30, and LEFT and RIGHT 0.
    float distance(Vec2 overshoot) const { return overshoot.x * wayBack.x + overshoot.y * wayBack.y; }
};
constexpr Pull pulls[] = {
    {RefreshScrollView::MoveDirection::TOP, RefreshDirection::TOP, {0, 1}},
    {RefreshScrollView::MoveDirection::BOTTOM, RefreshDirection::BOTTOM, {0, -1}},
    {RefreshScrollView::MoveDirection::LEFT, RefreshDirection::LEFT, {-1, 0}},
    {RefreshScrollView::MoveDirection::RIGHT, RefreshDirection::RIGHT, {1, 0}},
};

}  // namespace

/// Tells the view of every removal, also of a child that removes itself.
class RefreshScrollView::Content : public Panel {
public:
    void removeChild(Node* child) override {
        // The view is told before the removal, while the child is still in place, and only of a
        // child that really belongs to this content.
        if (view() && child && child->parent() == this) view()->willRemoveChild(child);
        Panel::removeChild(child);
    }
    void removeAllChildren() override {
        if (view()) view()->willRemoveAllChildren();
        Panel::removeAllChildren();
    }

private:
    // Null until the content has been added to its view. The cast holds because `init` adds the
    // content to a RefreshScrollView.
    RefreshScrollView* view() const { return static_cast<RefreshScrollView*>(parent()); }
};

bool RefreshScrollView::init() {
    setTouchEnabled(true);
    setPropagateTouches(false);
    setClipping(true);

    innerContainer_ = engine::make<Content>();
    // The anchor is chosen only here, so `setNormal` has to come before `init`.
    if (normal_) innerContainer_->setAnchor(anchor::topLeft);
    innerContainer_->setCascadeOpacity(true);
    innerContainer_->setTag(1);
    addPart(innerContainer_, 1);
    if (scrollBarEnabled_) initScrollBar();
    return true;
}

bool RefreshScrollView::setNormal(bool normal) {
    normal_ = normal;
    return true;
}

void RefreshScrollView::setScrollBarEnabled(bool enabled) {
    if (enabled == scrollBarEnabled_) return;
    scrollBarEnabled_ = enabled;
    enabled ? initScrollBar() : removeScrollBar();
}

void RefreshScrollView::copyFrom(const Widget& other) {
    Panel::copyFrom(other);
    const auto& view = static_cast<const RefreshScrollView&>(other);
    setDirection(view.direction_);
    // The size goes before the position, because setting it places the content as well. The
    // listeners are copied later and so hear nothing of either step.
    setInnerContainerSize(view.getInnerContainerSize(), RefreshDirection::NONE);
    setInnerContainerPosition(view.getInnerContainerPosition());
    setScrollBarEnabled(view.scrollBarEnabled_);
    inertiaScrollEnabled_ = view.inertiaScrollEnabled_;
    bounceEnabled_ = view.bounceEnabled_;
    touchMoves_ = view.touchMoves_;
    touchMovePreviousTimestamp_ = view.touchMovePreviousTimestamp_;
    legacyListener_ = view.legacyListener_;
    eventCallback_ = view.eventCallback_;
    autoScroll_ = view.autoScroll_;
    // The copied state has no timer of its own, and the callback has to capture this view rather
    // than the other.
    if (autoScroll_.running) scheduleAutoScroll();
}

// The content

void RefreshScrollView::onSizeChanged() {
    Panel::onSizeChanged();
    // The size may change before `init` has made the content.
    if (!innerContainer_) return;
    // Setting the same size again stretches the content if the view has outgrown it, and shows its
    // top.
    setInnerContainerSize(getInnerContainerSize(), RefreshDirection::TOP);
}

void RefreshScrollView::setInnerContainerSize(Size size, RefreshDirection direction) {
    const float oldHeight = innerContainer_->height();
    size = {std::max(size.width, width()), std::max(size.height, height())};
    innerContainer_->setSize(size);

    const Vec2 contentAnchor = innerContainer_->anchor();
    // The position at which the top edges meet. In a view 100 high, a content of 300 gets -200
    // with its anchor at the bottom and 100 with its anchor at the top.
    const float atTop = height() - (1 - contentAnchor.y) * size.height;
    Vec2 position{contentAnchor.x * size.width, innerContainer_->y()};
    if (normal_ || direction == RefreshDirection::TOP) {
        position.y = atTop;
    } else if (direction == RefreshDirection::BOTTOM && position.y != atTop) {
        // Content added at the end must not shift what is on show. When 300 grows to 400, y
        // becomes -100: the content's top edge stays where it was while the old bottom rested on
        // the view's, and the 100 new points lie below the view.
        position.y = oldHeight - size.height;
    }
    // A content that has shrunk away from the edge was not pulled.
    placeContent(position, false);
}

void RefreshScrollView::setInnerContainerPosition(Vec2 position) {
    placeContent(position, true);
}

void RefreshScrollView::placeContent(Vec2 position, bool mayTriggerRefresh) {
    // An unchanged position sends no events, which also ends the chain when a listener sets the
    // same position again.
    if (position == innerContainer_->position()) return;
    // A listener may let go of the view, which has to last until the final event is sent.
    const RefPtr<Node> alive(this);
    innerContainer_->setPosition(position);
    onContentMoved();
    if (bounceEnabled_) {
        if (mayTriggerRefresh) triggerRefreshIfPulled();
        for (const Pull& pull : pulls) {
            // Measured anew for each side, since the listener of the previous side may have moved
            // the content.
            if (pull.distance(getHowMuchOutOfBoundary()) > 0) processScrollEvent(pull.side, true);
        }
    }
    notify(EventType::CONTAINER_MOVED);
    sendEvent(static_cast<int>(EventType::CONTAINER_MOVED));
}

Vec2 RefreshScrollView::getHowMuchOutOfBoundary(Vec2 addition) const {
    return overshoot(addition, {{}, size()});
}

// Positions are compared rather than edges, whose rounding would leave a long content for ever a hair outside.
Vec2 RefreshScrollView::overshoot(Vec2 addition, const Rect& bounds) const {
    const Size content = innerContainer_->size();
    const Vec2 corner = innerContainer_->position() - content.at(innerContainer_->anchor()) + addition;
    // The content's corner may lie between `lowest` and the bounds' own corner. With a content of
    // 300 in a view of 100, y runs from -200 to 0: a corner at -230 leaves a gap of 30 at the top
    // and gives +30, a corner at 10 leaves one at the bottom and gives -10.
    const Vec2 lowest{bounds.right() - content.width, bounds.top() - content.height};
    const float x = corner.x > bounds.x ? bounds.x : std::max(corner.x, lowest.x);
    const float y = corner.y < lowest.y ? lowest.y : std::min(corner.y, bounds.y);
    return Vec2{x, y} - corner;
}

bool RefreshScrollView::isOutOfBoundary() const {
    return !fltEqualZero(getHowMuchOutOfBoundary());
}

Vec2 RefreshScrollView::flattened(Vec2 vector) const {
    return {direction_ == Direction::VERTICAL ? 0 : vector.x, direction_ == Direction::HORIZONTAL ? 0 : vector.y};
}

void RefreshScrollView::moveInnerContainer(Vec2 delta, bool canStartBounceBack) {
    const RefPtr<Node> alive(this);
    setInnerContainerPosition(getInnerContainerPosition() + flattened(delta));
    if (const auto listener = movingListener_) listener(innerContainer_->x());
    // A drag passes false, so that the content can stay past the edge while the finger holds it
    // there.
    if (canStartBounceBack) startBounceBackIfNeeded();
}

void RefreshScrollView::setMoveMinMaxIndex(int min, int max) {
    moveMinIndex_ = min;
    moveMaxIndex_ = max;
}

void RefreshScrollView::setMoveSelectIndex(int index) {
    const int count = static_cast<int>(items_.size());
    // An index below the minimum becomes the minimum, and a larger one goes no further than the
    // last item but one.
    moveSelectIndex_ = index < moveMinIndex_ ? moveMinIndex_ : std::min(index, count - 2);
    // With 10 items and index 3, y is -72 * (10 - 3 + 1) = -576.
    setInnerContainerPosition({innerContainer_->x(), -pickerRowHeight * (count - moveSelectIndex_ + 1)});
}

// Moving it from code

Vec2 RefreshScrollView::positionAtPercent(Vec2 percent) const {
    const Vec2 lowest{width() - innerContainer_->width(), height() - innerContainer_->height()};
    // Percentages run from the left and from the top, while y grows upwards, hence the reversal.
    // With a content of 300 in a view of 100, 0 percent is y = -200, 25 percent -150 and 100
    // percent 0.
    return {lowest.x * (percent.x / 100), lowest.y * (1 - percent.y / 100)};
}

void RefreshScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    startAutoScrollToDestination({innerContainer_->x(), positionAtPercent({0, percent}).y}, seconds, attenuated);
}

void RefreshScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
    startAutoScrollToDestination({positionAtPercent({percent, 0}).x, innerContainer_->y()}, seconds, attenuated);
}

void RefreshScrollView::scrollToPercentBothDirection(Vec2 percent, float seconds, bool attenuated) {
    if (direction_ == Direction::BOTH) startAutoScrollToDestination(positionAtPercent(percent), seconds, attenuated);
}

void RefreshScrollView::jumpToPercentVertical(float percent) {
    // The percentage is taken of the content's size, which a pending layout may still change.
    layoutIfNeeded();
    jumpToDestination({innerContainer_->x(), positionAtPercent({0, percent}).y});
}

void RefreshScrollView::jumpToPercentHorizontal(float percent) {
    layoutIfNeeded();
    jumpToDestination({positionAtPercent({percent, 0}).x, innerContainer_->y()});
}

void RefreshScrollView::jumpToPercentBothDirection(Vec2 percent) {
    layoutIfNeeded();
    if (direction_ == Direction::BOTH) jumpToDestination(positionAtPercent(percent));
}

void RefreshScrollView::jumpToDestination(Vec2 position) {
    // A running scroll computes its positions from its own start, so its next frame would undo the
    // jump.
    stopAutoScroll();
    moveInnerContainer(position - getInnerContainerPosition(), true);
}

// Touches

void RefreshScrollView::interceptTouch(TouchPhase phase, Widget& sender, const Touch& touch) {
    if (!isTouchEnabled() || direction_ == Direction::NONE) return;
    if (phase == TouchPhase::began) intercepting_ = true;

    const Vec2 travel = touch.location - touch.startLocation;
    // Short moves are held back, so a trembling tap does not scroll. Press and release go through
    // in any case, as they stop and settle the content.
    if (phase != TouchPhase::moved || hasTravelledEnough(travel)) routeTouch(phase, touch);
    // Measured on both axes, so a drag across the scroll direction also ends the child's
    // highlight.
    if (phase == TouchPhase::moved && std::max(wholePoints(travel.x), wholePoints(travel.y)) > tapTravel) {
        sender.cancelHighlight();
    }
}

void RefreshScrollView::handleTouch(TouchPhase phase, const Touch& touch) {
    // The children lie on top, so a press that none of them has handed up is the view's alone.
    if (phase == TouchPhase::began) intercepting_ = touch.serial == handledSerial_;
    // While a child hands up the gesture, its short moves must not reach the scroll logic by this
    // way round.
    if (!intercepting_) routeTouch(phase, touch);
}

void RefreshScrollView::routeTouch(TouchPhase phase, const Touch& touch) {
    // The same event can come from a child and from the view itself, or from nested children; the
    // serial lets it count once.
    if (std::exchange(handledSerial_, touch.serial) == touch.serial) return;
    switch (phase) {
        case TouchPhase::began: handlePressLogic(touch); break;
        case TouchPhase::moved: handleMoveLogic(touch); break;
        case TouchPhase::ended:
        case TouchPhase::cancelled: handleReleaseLogic(touch); break;
    }
}

bool RefreshScrollView::hasTravelledEnough(Vec2 travel) const {
    // 7/160 of an inch at 320 points an inch makes 14 points, counted only along the axes the view
    // scrolls.
    return flattened(travel).length() / pointsPerInch > childFocusCancelOffset;
}

std::optional<Vec2> RefreshScrollView::localDelta(const Touch& touch) const {
    // Both points are turned into the view's own coordinates, so the content keeps up with the
    // finger in a scaled view as well.
    const Vec2 delta = pointFromScene(touch.location) - pointFromScene(touch.previousLocation);
    // Nothing can be projected onto a view that is scaled to 0.
    if (!std::isfinite(delta.x) || !std::isfinite(delta.y)) return std::nullopt;
    return delta;
}

Vec2 RefreshScrollView::locked(Vec2 delta) const {
    return {axisLock_ == AxisLock::vertical ? 0 : delta.x, axisLock_ == AxisLock::horizontal ? 0 : delta.y};
}

void RefreshScrollView::handlePressLogic(const Touch&) {
    stopAutoScroll();
    axisLock_ = AxisLock::none;
    notify(EventType::TOUCH_PRESSED);
    // The first move is timed from the press, and the moves of the last gesture are forgotten so
    // that they add no speed to this one.
    touchMovePreviousTimestamp_ = engine::clock::seconds();
    touchMoves_.clear();
}

void RefreshScrollView::handleMoveLogic(const Touch& touch) {
    const std::optional<Vec2> projected = localDelta(touch);
    if (!projected) return;
    const Vec2 delta = *projected;
    if (axisLock_ == AxisLock::none) {
        // The first move that gets here decides for the whole gesture, and a tie is vertical:
        // (1.9, 1.2) compares 1 with 1. A gesture locked to the axis that the view does not scroll
        // leaves the content where it is.
        const bool horizontal = wholePoints(delta.x) > wholePoints(delta.y);
        axisLock_ = horizontal ? AxisLock::horizontal : AxisLock::vertical;
        notify(horizontal ? EventType::DRAG_HORIZONTAL_BEGAN : EventType::DRAG_VERTICAL_BEGAN);
    }
    scrollChildren(locked(delta));
    gatherTouchMove(locked(delta));
}

void RefreshScrollView::handleReleaseLogic(const Touch& touch) {
    // A release that cannot be projected still lets the content bounce, glide or refresh.
    if (const std::optional<Vec2> delta = localDelta(touch)) {
        // The release counts towards the speed but does not move the content. The lock is lifted
        // only after it has been applied to this last delta.
        gatherTouchMove(locked(*delta));
        axisLock_ = AxisLock::none;
        notify(EventType::TOUCH_RELEASED);
    }
    // A content past its edge goes back first, and the speed of the release is then ignored.
    if (startBounceBackIfNeeded() || !inertiaScrollEnabled_) return;

    const Vec2 velocity = calculateTouchMoveVelocity();
    // Without speed no scroll starts, so the refresh is called off here; a glide does that in
    // `startAutoScroll`.
    velocity == Vec2() ? cancelRefresh() : startInertiaScroll(velocity);
}

void RefreshScrollView::gatherTouchMove(Vec2 delta) {
    // Only the latest moves stay, so the speed is that of the end of the gesture.
    if (touchMoves_.size() == gatheredMoves) touchMoves_.pop_front();
    const double now = engine::clock::seconds();
    touchMoves_.push_back({delta, static_cast<float>(now - std::exchange(touchMovePreviousTimestamp_, now))});
}

Vec2 RefreshScrollView::calculateTouchMoveVelocity() const {
    Move total{};
    for (const Move& move : touchMoves_) {
        total.displacement += move.displacement;
        total.seconds += move.seconds;
    }
    // The mean speed: five moves of 8 points in 0.016 seconds each give 40 / 0.08 = 500 points a
    // second. Moves that took too long in all count as a finger at rest, and a total time of 0
    // would divide by zero.
    return total.seconds == 0 || total.seconds >= touchTotalTimeThreshold_ ? Vec2()
                                                                           : total.displacement / total.seconds;
}

void RefreshScrollView::scrollChildren(Vec2 delta) {
    if (bounceEnabled_) {
        const Vec2 outside = getHowMuchOutOfBoundary();
        // Past an edge the content follows at half the finger's speed, on that axis only.
        delta = {outside.x == 0 ? delta.x : delta.x / 2, outside.y == 0 ? delta.y : delta.y / 2};
    } else {
        // Cuts the move off at the edge. With 10 points left, a delta of 25 overshoots by 15 and
        // becomes 10; at the edge it becomes 0, so no further edge event is sent.
        delta += getHowMuchOutOfBoundary(delta);
    }

    // Worked out before the move, because a listener called during it may place the content
    // elsewhere.
    const Rect to(innerContainer_->frame().origin() + delta, innerContainer_->size());
    moveInnerContainer(delta, false);

    if (delta != Vec2()) processScrollingEvent();
    if (delta.y > 0 && to.y >= 0) processScrollEvent(MoveDirection::BOTTOM, false);
    if (delta.y < 0 && to.top() <= height()) processScrollEvent(MoveDirection::TOP, false);
    if (delta.x > 0 && to.x >= 0) processScrollEvent(MoveDirection::LEFT, false);
    if (delta.x < 0 && to.right() <= width()) processScrollEvent(MoveDirection::RIGHT, false);
}

// Auto scrolling

void RefreshScrollView::startInertiaScroll(Vec2 velocity) {
    startAttenuatingAutoScroll(velocity * flingReach, velocity);
}

void RefreshScrollView::startAttenuatingAutoScroll(Vec2 delta, Vec2 velocity) {
    // The time grows with the fourth root of the speed: 405 points a second give the root of 81,
    // so the glide covers 162 points in 3 seconds.
    startAutoScroll(delta, std::sqrt(std::sqrt(velocity.length() / 5)), true);
}

void RefreshScrollView::startAutoScrollToDestination(Vec2 position, float seconds, bool attenuated) {
    startAutoScroll(position - getInnerContainerPosition(), seconds, attenuated);
}

bool RefreshScrollView::startBounceBackIfNeeded() {
    if (!bounceEnabled_ || !isOutOfBoundary()) return false;
    startAutoScroll(getHowMuchOutOfBoundary(), bounceSeconds, true);
    return true;
}

void RefreshScrollView::startAutoScroll(Vec2 delta, float seconds, bool attenuated) {
    autoScroll_ = {.running = true,
                   .attenuate = attenuated,
                   .startPosition = getInnerContainerPosition(),
                   .targetDelta = flattened(delta),
                   .totalTime = seconds,
                   .currentlyOutOfBoundary = isOutOfBoundary()};
    scheduleAutoScroll();
    // A scroll that starts within the edges is no return from a pull, so a refresh in waiting is
    // dropped.
    if (!autoScroll_.currentlyOutOfBoundary) return cancelRefresh();

    const Vec2 now = getHowMuchOutOfBoundary();
    const Vec2 then = getHowMuchOutOfBoundary(autoScroll_.targetDelta);
    // Braking would undo a bounce that misses the edge by no more than a rounding error.
    if (!fltEqualZero(then) && (now.x * then.x > 0 || now.y * then.y > 0)) {
        autoScroll_.braking = true;
        autoScroll_.brakingStartPosition = autoScroll_.startPosition;
    }
    if (refreshState_ == RefreshState::pulled) {
        // The pull is over once the content starts back: the state is armed for the next one, and
        // the loading item is now confirmed.
        rearmRefresh();
        showLoadingItem(RefreshDirection::REMEMBERED, true);
    }
}

void RefreshScrollView::scheduleAutoScroll() {
    schedule(autoScrollTimer, 0, [this](float seconds) { processAutoScrolling(seconds); });
}

void RefreshScrollView::stopAutoScroll() {
    autoScroll_.running = false;
    unschedule(autoScrollTimer);
}

float RefreshScrollView::getAutoScrollStopEpsilon() const {
    // How near to 1 the progress must come to count as the end. A larger value ends a slowing
    // scroll sooner: with 0.001 it stops after about three quarters of its time, as 0.25 to the
    // fifth power is just under 0.001.
    return std::numeric_limits<float>::epsilon();
}

bool RefreshScrollView::isNecessaryAutoScrollBrake() {
    if (autoScroll_.braking) return true;
    // Only the step from inside to outside starts the brake, so a bounce on its way in is left
    // alone. Once on, the brake holds until the scroll ends.
    const bool wasOutside = std::exchange(autoScroll_.currentlyOutOfBoundary, isOutOfBoundary());
    if (autoScroll_.currentlyOutOfBoundary && !wasOutside) {
        autoScroll_.braking = true;
        autoScroll_.brakingStartPosition = getInnerContainerPosition();
    }
    return autoScroll_.braking;
}

void RefreshScrollView::processAutoScrolling(float seconds) {
    const bool braking = isNecessaryAutoScrollBrake();
    AutoScroll& scroll = autoScroll_;
    scroll.accumulatedTime += braking ? seconds * brakingRatio : seconds;
    // A total time of 0 gives 1 at once and is not divided by.
    float progress = scroll.accumulatedTime < scroll.totalTime ? scroll.accumulatedTime / scroll.totalTime : 1;
    // Fast at first, then slowing: at half the time the progress is 1 - 0.5^5, or about 0.97.
    if (scroll.attenuate) progress = 1 + std::pow(progress - 1, 5.0f);

    bool reachedEnd = std::abs(progress - 1) <= getAutoScrollStopEpsilon();
    Vec2 next = scroll.startPosition + scroll.targetDelta * (reachedEnd ? 1 : progress);
    if (bounceEnabled_) {
        // Only the way beyond the braking point is shortened, so 100 points past it become 5.
        if (braking) next = scroll.brakingStartPosition + (next - scroll.brakingStartPosition) / brakingRatio;
    } else if (const Vec2 outside = getHowMuchOutOfBoundary(next - getInnerContainerPosition());
               !fltEqualZero(outside)) {
        // Without a bounce the scroll stops on the edge, even if its target lies further on.
        next += outside;
        reachedEnd = true;
    }

    if (reachedEnd) {
        // Stopped before the event goes out, so that a scroll started by a listener is not stopped
        // in its turn. Listeners still find the content where the last frame left it.
        stopAutoScroll();
        const Vec2 before = getInnerContainerPosition();
        dispatchEvent(RefreshScrollViewEventType::AUTOSCROLL_ENDED, EventType::AUTOSCROLL_ENDED);
        // A listener that has placed the content itself has the last word.
        if (getInnerContainerPosition() != before) return;
    }
    // Only the last step may start a bounce; an earlier one would replace the scroll that is still
    // running.
    moveInnerContainer(next - getInnerContainerPosition(), reachedEnd);
}

// Pull to refresh

void RefreshScrollView::triggerRefreshIfPulled() {
    // Armed turns to pulled at the first trigger, so one pull shows the loading item once, however
    // many moves follow.
    if (refreshState_ != RefreshState::armed) return;
    const Vec2 outside = getHowMuchOutOfBoundary();
    for (const Pull& pull : pulls) {
        const bool enabled = static_cast<int>(loadingDirection_) & static_cast<int>(pull.direction);
        // A drag past the edge moves at half speed, so the finger has to go some 190 points beyond
        // it for an overshoot of 95.
        if (enabled && pull.distance(outside) > refreshOvershoot) {
            refreshState_ = RefreshState::pulled;
            return showLoadingItem(pull.direction, false);
        }
    }
}

void RefreshScrollView::cancelRefresh() {
    if (refreshState_ == RefreshState::off) return;
    rearmRefresh();
    hideLoadingItem(RefreshDirection::REMEMBERED, false);
}

void RefreshScrollView::rearmRefresh() {
    // A refresh that is off stays off.
    if (refreshState_ == RefreshState::pulled) refreshState_ = RefreshState::armed;
}

// Events

void RefreshScrollView::processScrollEvent(MoveDirection side, bool bounce) {
    using Legacy = RefreshScrollViewEventType;
    struct Edge {
        Legacy legacyType;
        EventType type;
    };
    // By side, then without and with a bounce.
    static constexpr Edge edges[][2] = {
        {{Legacy::SCROLL_TO_TOP, EventType::SCROLL_TO_TOP}, {Legacy::BOUNCE_TOP, EventType::BOUNCE_TOP}},
        {{Legacy::SCROLL_TO_BOTTOM, EventType::SCROLL_TO_BOTTOM}, {Legacy::BOUNCE_BOTTOM, EventType::BOUNCE_BOTTOM}},
        {{Legacy::SCROLL_TO_LEFT, EventType::SCROLL_TO_LEFT}, {Legacy::BOUNCE_LEFT, EventType::BOUNCE_LEFT}},
        {{Legacy::SCROLL_TO_RIGHT, EventType::SCROLL_TO_RIGHT}, {Legacy::BOUNCE_RIGHT, EventType::BOUNCE_RIGHT}},
    };
    // The side's value is the row, so the table has to keep the order of `MoveDirection`.
    const Edge& edge = edges[static_cast<int>(side)][bounce ? 1 : 0];
    dispatchEvent(edge.legacyType, edge.type);
}

void RefreshScrollView::processScrollingEvent() {
    dispatchEvent(RefreshScrollViewEventType::SCROLLING, EventType::SCROLLING);
}

void RefreshScrollView::dispatchEvent(RefreshScrollViewEventType legacyType, EventType type) {
    const RefPtr<Node> alive(this);
    // Called through a copy, so a listener may replace or remove itself while it runs.
    if (const auto listener = legacyListener_) listener(this, legacyType);
    notify(type);
    sendEvent(static_cast<int>(type));
    // False after the end of an auto scroll and true after the other events that pass here; those
    // sent by `notify` alone leave the setting as it is.
    engine::Stage::get().setEnableGame(type != EventType::AUTOSCROLL_ENDED);
}

void RefreshScrollView::notify(EventType type) {
    if (const auto callback = eventCallback_) callback(this, type);
}
