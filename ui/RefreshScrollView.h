#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/Look.h"

/// The events as a member-function listener gets them: the numbers of `RefreshScrollView::EventType` up to the bounces,
/// and then 9 for an ended auto scroll, which that enum numbers 10.
enum class RefreshScrollViewEventType {
    SCROLL_TO_TOP = 0,
    SCROLL_TO_BOTTOM = 1,
    SCROLL_TO_LEFT = 2,
    SCROLL_TO_RIGHT = 3,
    SCROLLING = 4,
    BOUNCE_TOP = 5,
    BOUNCE_BOTTOM = 6,
    BOUNCE_LEFT = 7,
    BOUNCE_RIGHT = 8,
    AUTOSCROLL_ENDED = 9,
};

/// A clipping window onto a content that follows the finger, flings and bounces, and that can be pulled past an edge to
/// ask for a refresh. Each touch keeps to the axis of its first move. Children go into the content.
class RefreshScrollView : public Panel {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    /// A side of the content.
    enum class MoveDirection { TOP, BOTTOM, LEFT, RIGHT };
    /// The end of the content that is pulled away from its edge. The four sides are bits.
    enum class RefreshDirection { REMEMBERED = -1, NONE = 0, TOP = 1, BOTTOM = 2, LEFT = 4, RIGHT = 8 };
    enum class EventType {
        SCROLL_TO_TOP,
        SCROLL_TO_BOTTOM,
        SCROLL_TO_LEFT,
        SCROLL_TO_RIGHT,
        SCROLLING,
        BOUNCE_TOP,
        BOUNCE_BOTTOM,
        BOUNCE_LEFT,
        BOUNCE_RIGHT,
        CONTAINER_MOVED,
        AUTOSCROLL_ENDED,  ///< Comes before the last move.
        TOUCH_PRESSED,
        DRAG_VERTICAL_BEGAN,
        DRAG_HORIZONTAL_BEGAN,
        TOUCH_RELEASED,
    };
    using RefreshScrollViewCallback = std::function<void(RefreshScrollView* sender, EventType)>;

    static RefreshScrollView* create() { return engine::create<RefreshScrollView>(); }
    bool init() override;
    /// Before `init`: anchors the content at its top left corner.
    bool setNormal(bool normal);
    virtual std::string getDescription() const { return "RefreshScrollView"; }

    Direction getDirection() const { return direction_; }
    virtual void setDirection(Direction direction) { direction_ = direction; }
    bool isBounceEnabled() const { return bounceEnabled_; }
    void setBounceEnabled(bool enabled) { bounceEnabled_ = enabled; }
    bool isInertiaScrollEnabled() const { return inertiaScrollEnabled_; }
    void setInertiaScrollEnabled(bool enabled) { inertiaScrollEnabled_ = enabled; }
    /// A release gives no fling when its last five moves took this many seconds.
    float getTouchTotalTimeThreshold() const { return touchTotalTimeThreshold_; }
    void setTouchTotalTimeThreshold(float seconds) { touchTotalTimeThreshold_ = seconds; }

    // The content

    Panel* getInnerContainer() const { return innerContainer_; }
    Size getInnerContainerSize() const { return innerContainer_->size(); }
    /// At least the view's size. `TOP` then shows the top, `BOTTOM` puts the former end at the view's bottom edge.
    void setInnerContainerSize(Size size, RefreshDirection direction);
    Vec2 getInnerContainerPosition() const { return innerContainer_->position(); }
    void setInnerContainerPosition(Vec2 position);
    /// The move that would bring the content back inside, after it has moved by `addition`.
    virtual Vec2 getHowMuchOutOfBoundary(Vec2 addition = {}) const;

    void removeChild(Node* child) override { innerContainer_->removeChild(child); }
    void removeAllChildren() override { innerContainer_->removeAllChildren(); }
    const std::vector<RefPtr<Node>>& children() const override { return innerContainer_->children(); }
    Arrangement arrangement() const { return innerContainer_->arrangement(); }
    void setArrangement(Arrangement arrangement) { innerContainer_->setArrangement(arrangement); }

    // Moving it from code. The corners and both percentages at once need the direction `BOTH`.

    void scrollToBottom(float seconds, bool attenuated) { scrollToPercentVertical(100, seconds, attenuated); }
    void scrollToTop(float seconds, bool attenuated) { scrollToPercentVertical(0, seconds, attenuated); }
    void scrollToLeft(float seconds, bool attenuated) { scrollToPercentHorizontal(0, seconds, attenuated); }
    void scrollToRight(float seconds, bool attenuated) { scrollToPercentHorizontal(100, seconds, attenuated); }
    void scrollToTopLeft(float seconds, bool attenuated) { scrollToPercentBothDirection({0, 0}, seconds, attenuated); }
    void scrollToTopRight(float seconds, bool attenuated) {
        scrollToPercentBothDirection({100, 0}, seconds, attenuated);
    }
    void scrollToBottomLeft(float seconds, bool attenuated) {
        scrollToPercentBothDirection({0, 100}, seconds, attenuated);
    }
    void scrollToBottomRight(float seconds, bool attenuated) {
        scrollToPercentBothDirection({100, 100}, seconds, attenuated);
    }
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
    void scrollToPercentBothDirection(Vec2 percent, float seconds, bool attenuated);

    void jumpToBottom() { jumpToPercentVertical(100); }
    void jumpToTop() { jumpToPercentVertical(0); }
    void jumpToLeft() { jumpToPercentHorizontal(0); }
    void jumpToRight() { jumpToPercentHorizontal(100); }
    void jumpToTopLeft() { jumpToPercentBothDirection({0, 0}); }
    void jumpToTopRight() { jumpToPercentBothDirection({100, 0}); }
    void jumpToBottomLeft() { jumpToPercentBothDirection({0, 100}); }
    void jumpToBottomRight() { jumpToPercentBothDirection({100, 100}); }
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentBothDirection(Vec2 percent);

    bool isAutoScrolling() const { return autoScroll_.running; }
    /// Without an event.
    void stopAutoScroll();

    // Pull to refresh, which needs bouncing

    /// Arms it for good.
    void startRefresh() { refreshState_ = RefreshState::armed; }
    void setLoadingDirection(RefreshDirection directions) { loadingDirection_ = directions; }
    virtual void showLoadingItem(RefreshDirection, bool /*confirm*/) {}
    virtual void hideLoadingItem(RefreshDirection, bool /*animated*/) {}

    // As a picker of rows 72 points high

    void openMoveSelect() { moveSelectOpen_ = true; }
    void setMoveMinMaxIndex(int min, int max);
    void setMoveSelectIndex(int index);

    // Listeners; each replaces the one before

    void addEventListener(RefreshScrollViewCallback callback) { eventCallback_ = std::move(callback); }
    template <class T>
    void addEventListenerScrollView(T* target, void (T::*method)(Node*, RefreshScrollViewEventType)) {
        legacyListener_ = nullptr;
        if (target && method) legacyListener_ = std::bind_front(method, target);
    }
    /// Gets the content's x after every move.
    void addMovingListener(std::function<void(float x)> listener) { movingListener_ = std::move(listener); }
    /// Kept for a picker; nothing calls it.
    void addMovedListener(std::function<void(int)> listener) { movedListener_ = std::move(listener); }

    // The view draws no scroll bars, so their settings have no effect.

    bool isScrollBarEnabled() const { return scrollBarEnabled_; }
    void setScrollBarEnabled(bool enabled);
    void setScrollBarPositionFromCorner(Vec2) {}
    void setScrollBarWidth(float) {}
    void setScrollBarColor(Color) {}
    void setScrollBarOpacity(int) {}
    void setScrollBarAutoHideEnabled(bool) {}
    void setScrollBarAutoHideTime(float) {}
    Vec2 getScrollBarPositionFromCorner() const { return {}; }
    float getScrollBarWidth() const { return 0; }
    Color getScrollBarColor() const { return color::white; }
    int getScrollBarOpacity() const { return 255; }
    bool isScrollBarAutoHideEnabled() const { return false; }
    float getScrollBarAutoHideTime() const { return 0; }

protected:
    void adoptChild(Node* child) override { innerContainer_->addChild(child); }
    /// Also heard when the child removes itself.
    virtual void willRemoveChild(Node*) {}
    virtual void willRemoveAllChildren() {}
    void onSizeChanged() override;
    void layout() override {}
    Widget* makeBlank() const override { return create(); }
    void copyFrom(const Widget& other) override;

    virtual void initScrollBar() {}
    virtual void removeScrollBar() {}

    void interceptTouch(TouchPhase phase, Widget& sender, const Touch& touch) override;
    void handleTouch(TouchPhase phase, const Touch& touch) override;
    /// Each runs once for an event, however many stacked children hand it up.
    virtual void handlePressLogic(const Touch& touch);
    virtual void handleMoveLogic(const Touch& touch);
    virtual void handleReleaseLogic(const Touch& touch);
    Vec2 calculateTouchMoveVelocity() const;

    /// After every move of the content.
    virtual void onContentMoved() {}
    virtual void scrollChildren(Vec2 delta);
    virtual void moveInnerContainer(Vec2 delta, bool canStartBounceBack);
    virtual void startAttenuatingAutoScroll(Vec2 delta, Vec2 velocity);
    virtual float getAutoScrollStopEpsilon() const;
    void startAutoScrollToDestination(Vec2 position, float seconds, bool attenuated);
    void jumpToDestination(Vec2 position);
    /// Without the part across the direction.
    Vec2 flattened(Vec2 vector) const;
    /// Like `getHowMuchOutOfBoundary`, for a content that has to cover `bounds` only.
    Vec2 overshoot(Vec2 addition, const Rect& bounds) const;

    /// Lets the next pull trigger again.
    void rearmRefresh();

    /// The rows of a list, which the content owns.
    std::vector<Widget*> items_;

private:
    class Content;
    enum class RefreshState { off, armed, pulled };
    enum class AxisLock { none, vertical, horizontal };

    struct Move {
        Vec2 displacement;
        float seconds;
    };
    struct AutoScroll {
        bool running = false;
        bool attenuate = true;
        Vec2 startPosition;
        Vec2 targetDelta;
        float totalTime = 0;
        float accumulatedTime = 0;
        bool currentlyOutOfBoundary = false;
        bool braking = false;
        Vec2 brakingStartPosition;
    };

    Vec2 positionAtPercent(Vec2 percent) const;
    bool isOutOfBoundary() const;
    void placeContent(Vec2 position, bool mayTriggerRefresh);

    void routeTouch(TouchPhase phase, const Touch& touch);
    bool hasTravelledEnough(Vec2 travel) const;
    /// Nothing when the touch cannot be projected onto the view.
    std::optional<Vec2> localDelta(const Touch& touch) const;
    Vec2 locked(Vec2 delta) const;
    void gatherTouchMove(Vec2 delta);

    void startInertiaScroll(Vec2 velocity);
    void startAutoScroll(Vec2 delta, float seconds, bool attenuated);
    void scheduleAutoScroll();
    bool startBounceBackIfNeeded();
    bool isNecessaryAutoScrollBrake();
    void processAutoScrolling(float seconds);

    void triggerRefreshIfPulled();
    void cancelRefresh();

    void processScrollEvent(MoveDirection side, bool bounce);
    void processScrollingEvent();
    void dispatchEvent(RefreshScrollViewEventType legacyType, EventType type);
    void notify(EventType type);

    Panel* innerContainer_ = nullptr;
    Direction direction_ = Direction::VERTICAL;
    bool normal_ = false;
    bool inertiaScrollEnabled_ = true;
    bool bounceEnabled_ = false;
    bool scrollBarEnabled_ = false;

    bool intercepting_ = false;
    std::uint64_t handledSerial_ = 0;
    AxisLock axisLock_ = AxisLock::none;
    std::deque<Move> touchMoves_;
    double touchMovePreviousTimestamp_ = 0;
    float touchTotalTimeThreshold_ = 0.5f;
    AutoScroll autoScroll_;

    RefreshState refreshState_ = RefreshState::off;
    RefreshDirection loadingDirection_ = RefreshDirection::NONE;

    bool moveSelectOpen_ = false;
    int moveMinIndex_ = 0;
    int moveMaxIndex_ = 0;
    int moveSelectIndex_ = 0;

    std::function<void(Node*, RefreshScrollViewEventType)> legacyListener_;
    RefreshScrollViewCallback eventCallback_;
    std::function<void(int)> movedListener_;
    std::function<void(float)> movingListener_;
};

using RefreshDirection = RefreshScrollView::RefreshDirection;
using RefreshScrollViewCallback = RefreshScrollView::RefreshScrollViewCallback;

constexpr RefreshDirection operator|(RefreshDirection a, RefreshDirection b) {
    return static_cast<RefreshDirection>(static_cast<int>(a) | static_cast<int>(b));
}
