/*
 * Turns raw touches into highlight, callbacks and notices to the widgets above. For each phase the
 * ancestors come first through interceptTouch, then the widget's own callback, then handleTouch.
 * An ancestor may therefore call cancelHighlight and change what the callback is told.
 */
#include "platform/engine/widgets/Widget.h"

namespace engine {

void Widget::setEnabled(bool enabled) {
    if (std::exchange(enabled_, enabled) != enabled) invalidate();
}

// Uses the single touch callback slot, so it replaces a callback set before, and a later
// setTouchCallback replaces the tap.
void Widget::onTap(std::function<void()> function) {
    setTouchEnabled(true);
    setTouchCallback([function = std::move(function)](Node*, TouchPhase phase) {
        if (phase == TouchPhase::ended && function) function();
    });
}

void Widget::setHighlighted(bool highlighted) {
    if (std::exchange(highlighted_, highlighted) != highlighted) invalidate();
}

void Widget::cancelHighlight() {
    takenOver_ = true;
    setHighlighted(false);
}

bool Widget::isHit(Vec2 scenePoint) const {
    const auto covers = [scenePoint](const Node& node) {
        return Rect({}, node.size()).contains(node.pointFromScene(scenePoint));
    };
    if (!covers(*this)) return false;
    // The walk starts at the widget itself, so its own visibility and enabled flag count as well
    // as those of its ancestors.
    for (const Node* node = this; node; node = node->parent()) {
        const auto* widget = dynamic_cast<const Widget*>(node);
        if (!node->isVisible() || (widget && !widget->enabled_) || (node->isClipping() && !covers(*node))) return false;
    }
    return true;
}

Node::TouchClaim Widget::onTouchBegan(const Touch& touch) {
    if (!touchEnabled_ || !isHit(touch.location)) return Node::onTouchBegan(touch);

    touch_ = touch;
    takenOver_ = false;
    setHighlighted(true);
    // The ancestors are collected once, nearest first, and held by reference until the touch ends,
    // so they still hear of it if this widget leaves the tree.
    for (Node* node = parent(); node && propagates_; node = node->parent()) {
        if (auto* widget = dynamic_cast<Widget*>(node)) touchAncestors_.emplace_back(widget);
    }
    propagate(TouchPhase::began);
    report(TouchPhase::began);
    handleTouch(TouchPhase::began, touch);
    return swallows_ ? TouchClaim::swallowed : TouchClaim::shared;
}

void Widget::onTouchContinued(TouchPhase phase, const Touch& touch) {
    touch_ = touch;
    const bool lost = phase == TouchPhase::cancelled || !isInScene() || !enabled_ || !touchEnabled_;
    // This also sets takenOver_, so a later move back over the widget cannot highlight it again.
    if (lost) cancelHighlight();
    if (phase == TouchPhase::moved) setHighlighted(!takenOver_ && isHit(touch.location));
    propagate(phase);

    TouchPhase reported = phase;
    if (phase != TouchPhase::moved) {
        // Read after propagate, since an ancestor may just have taken the touch over. A release
        // then reaches the callback as cancelled, while handleTouch still gets ended.
        reported = highlighted_ ? TouchPhase::ended : TouchPhase::cancelled;
        setHighlighted(false);
        touchAncestors_.clear();
    }
    report(reported);
    if (isInScene()) handleTouch(phase, touch);
}

void Widget::propagate(TouchPhase phase) {
    // Runs over a copy, so the loop stays valid if the list changes during a call.
    for (const auto& ancestor : std::vector(touchAncestors_)) {
        if (ancestor->isInScene()) ancestor->interceptTouch(phase, *this, touch_);
    }
}

void Widget::report(TouchPhase phase) {
    // A copy, because a callback may replace itself.
    if (const TouchCallback callback = touchCallback_; callback && isInScene()) callback(this, phase);
}

void Widget::sendEvent(int event) {
    // Keeps the widget alive until the callback returns, even if the callback removes it.
    const RefPtr<Widget> alive(this);
    if (const EventCallback callback = eventCallback_) callback(this, event);
}

Widget* Widget::clone() const {
    Widget* copy = makeBlank();
    copy->copyFrom(*this);
    for (const auto& child : children()) {
        if (const auto* widget = dynamic_cast<const Widget*>(child.get())) copy->addChild(widget->clone());
    }
    return copy;
}

// The state of a running touch is not copied. The callbacks are, so what they captured by pointer
// is shared with the source.
void Widget::copyFrom(const Widget& other) {
    copyAppearance(other);
    touchEnabled_ = other.touchEnabled_;
    enabled_ = other.enabled_;
    swallows_ = other.swallows_;
    propagates_ = other.propagates_;
    layoutParameter_ = other.layoutParameter_;
    touchCallback_ = other.touchCallback_;
    eventCallback_ = other.eventCallback_;
}

}  // namespace engine
