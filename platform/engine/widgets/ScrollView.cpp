/*
 * Moves a content panel inside a clipped view along one axis, by drags and by a glide after the
 * finger lifts. Touches come directly or through the widgets inside, and both ways end in the same
 * handler, which turns them into an offset and a velocity. The offset runs from 0 at the start of
 * the content to the surplus of its length over the view, and may leave that range only while
 * bouncing. The list on top of this keeps its items in order, sizes the content to them and
 * reports the row that was tapped.
 */
#include "platform/engine/widgets/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Clock.h"

namespace engine {
namespace {

/// A finger that travels further than this is no longer tapping.
constexpr float tapTolerance = 20;
/// A finger that has rested this long before it lifts flings nothing.
constexpr double restSeconds = 0.1;
// Per second: how fast a glide loses its speed, and how fast pulled content returns.
constexpr float friction = 4;
constexpr float spring = 14;
// An exponential decay never reaches zero, so a glide below this speed counts as finished.
constexpr float slowestGlide = 10;
constexpr char glideTimer[] = "glide";

}  // namespace

ScrollView::ScrollView(Size size, Axis axis) : content_(Panel::create()), axis_(axis) {
    addPart(content_);
    setTouchEnabled(true);
    setClipping(true);
    setSize(size);
}

void ScrollView::setContentSize(Size size) {
    // At least as large as the view, so that maxOffset() is not negative here: std::clamp needs
    // its bounds in order.
    content_->setSize({std::max(size.width, width()), std::max(size.height, height())});
    place(std::clamp(offset_, 0.0f, maxOffset()));
}

float ScrollView::offset() const {
    return offset_;
}

void ScrollView::setOffset(float offset) {
    // A running glide would carry the content away from the new offset.
    unschedule(glideTimer);
    place(std::clamp(offset, 0.0f, maxOffset()));
}

float ScrollView::maxOffset() const {
    return axis_ == Axis::vertical ? content_->height() - height() : content_->width() - width();
}

/// How much a finger's way adds to the offset.
float ScrollView::travel(Vec2 from, Vec2 to) const {
    const Vec2 way = pointFromScene(to) - pointFromScene(from);
    // Upward or leftward movement of the finger adds to the offset.
    return axis_ == Axis::vertical ? way.y : -way.x;
}

void ScrollView::place(float offset) {
    offset_ = offset;
    // Aligns the tops. Content 300 high in a view of 100 starts at y = -200, and an offset of 200
    // brings it to 0, where its bottom shows.
    const Vec2 atStart(0, height() - content_->height());
    content_->setPosition(atStart + (axis_ == Axis::vertical ? Vec2(0, offset) : Vec2(-offset, 0)));
}

void ScrollView::interceptTouch(TouchPhase phase, Widget& sender, const Touch& touch) {
    if (!isTouchEnabled()) return;
    handleTouch(phase, touch);
    // A finger that scrolls no longer presses the widget it started on.
    if (dragging_) sender.cancelHighlight();
}

void ScrollView::handleTouch(TouchPhase phase, const Touch& touch) {
    // A repeat of the last serial is ignored, so an event that arrives by two ways moves the
    // content once.
    if (std::exchange(lastSerial_, touch.serial) == touch.serial) return;
    if (phase == TouchPhase::moved) return drag(touch);
    dragging_ = false;
    if (phase == TouchPhase::began) {
        unschedule(glideTimer);
        velocity_ = 0;
        lastMoveTime_ = clock::seconds();
    } else {
        if (clock::seconds() - lastMoveTime_ > restSeconds) velocity_ = 0;
        // Needed even at zero velocity, to bring pulled content back into range.
        glide();
    }
}

void ScrollView::drag(const Touch& touch) {
    // Once past the tolerance it stays a drag, even if the finger returns to its start.
    dragging_ |= std::abs(travel(touch.startLocation, touch.location)) > tapTolerance;
    const double now = clock::seconds();
    const double seconds = now - std::exchange(lastMoveTime_, now);
    if (!dragging_) return;

    const float way = travel(touch.previousLocation, touch.location);
    // Averaged over about the last twentieth of a second, however often the finger reports.
    const double memory = 0.05;
    // Steady movement converges on its true speed: 10 units every 0.05 seconds give 100, then 150,
    // and approach 200.
    velocity_ = static_cast<float>((velocity_ * memory + way) / (memory + seconds));
    const bool pulled = offset_ < 0 || offset_ > maxOffset();
    // Beyond either end, the content follows at half the finger's way.
    place(bounce_ ? offset_ + (pulled ? way / 2 : way) : std::clamp(offset_ + way, 0.0f, maxOffset()));
}

void ScrollView::glide() {
    schedule(glideTimer, 0, [this](float seconds) {
        const float next = offset_ + velocity_ * seconds;
        const float inside = std::clamp(next, 0.0f, maxOffset());
        // The overshoot shrinks exponentially with the time passed, so the return takes about as
        // long at any frame rate.
        const float pull = bounce_ ? (next - inside) * std::exp(-spring * seconds) : 0;
        // Friction of 4 leaves about 2% of the speed after a second; beyond an end it fades seven
        // times as fast.
        velocity_ *= std::exp(-(next == inside ? friction : 2 * spring) * seconds);
        place(inside + pull);
        // Lands exactly in range, and setOffset() also stops this timer.
        if (std::abs(velocity_) < slowestGlide && std::abs(pull) < 0.5f) setOffset(inside);
    });
}

ListView::ListView(Size size, Axis axis) : ScrollView(size, axis) {
    content()->setArrangement(axis == Axis::vertical ? Arrangement::column : Arrangement::row);
}

Widget* ListView::item(int index) const {
    return index >= 0 && index < std::ssize(items_) ? items_[index] : nullptr;
}

void ListView::insertItem(Widget* item, int index) {
    // The index is clamped: a negative one inserts in front, one too large appends.
    items_.insert(items_.begin() + std::clamp<std::ptrdiff_t>(index, 0, std::ssize(items_)), content()->addChild(item));
    requestLayout();
}

void ListView::removeItem(int index) {
    // item() gives null for an index out of range, which leaves the list as it was.
    Widget* removed = item(index);
    if (!removed) return;
    items_.erase(items_.begin() + index);
    removed->removeFromParent();
    requestLayout();
}

void ListView::removeAllItems() {
    items_.clear();
    content()->removeAllChildren();
    requestLayout();
}

void ListView::setGravity(LayoutParameter::Gravity gravity) {
    parameter_.gravity = gravity;
    requestLayout();
}

void ListView::setItemMargin(float margin) {
    parameter_.margin = margin;
    requestLayout();
}

void ListView::layout() {
    const bool vertical = axis() == Axis::vertical;
    float length = 0;
    for (int index = 0; Widget * widget : items_) {
        // The first item has no margin, so three items of 40 with margin 10 make a length of 140.
        widget->layoutParameter() = {parameter_.gravity, index == 0 ? 0 : parameter_.margin};
        widget->setZOrder(index++);
        length += widget->layoutParameter().margin + (vertical ? widget->height() : widget->width());
    }
    setContentSize(vertical ? Size(width(), length) : Size(length, height()));
    // Comes last, because it reads the z orders, layout parameters and content size set above.
    content()->arrange();
}

void ListView::interceptTouch(TouchPhase phase, Widget& sender, const Touch& touch) {
    // Goes first, since it takes the highlight from a dragged widget, and the test below then
    // keeps a drag from selecting.
    ScrollView::interceptTouch(phase, sender, touch);
    if (phase != TouchPhase::ended || !sender.isHighlighted() || !onSelected_) return;
    // The touched widget may lie deep inside a row; the climb ends at the direct child of the
    // content.
    Node* row = &sender;
    while (row && row->parent() != content()) row = row->parent();
    const auto found = std::ranges::find(items_, row);
    // One serial selects once, even if several widgets pass it on.
    if (found == items_.end() || std::exchange(selectedSerial_, touch.serial) == touch.serial) return;
    // Calls a copy, so that a callback that replaces onSelected_ does not destroy the function
    // while it runs.
    std::function{onSelected_}(static_cast<int>(found - items_.begin()));
}

}  // namespace engine
