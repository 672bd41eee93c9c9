#pragma once

#include "platform/engine/Node.h"

namespace engine {

/// Where a widget stands across the axis of a panel that lines its children up, and the gap before it.
struct LayoutParameter {
    enum class Gravity { start, center, end };  ///< The start is the left of a column and the top of a row.
    Gravity gravity = Gravity::start;
    float margin = 0;
};

/// A node that can be touched, anchored at its middle. Touches are off at first, except for buttons and edit boxes.
///
/// It is hit inside its rectangle, also outside its parent's and at opacity 0; not while it or an ancestor is hidden
/// or disabled, nor outside a clipping ancestor.
class Widget : public Node {
public:
    static Widget* create() { return make<Widget>(); }
    Widget() { setAnchor(anchor::middle); }

    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// On at first. When off, what lies below gets the touch as well.
    bool swallowsTouches() const { return swallows_; }
    void setSwallowTouches(bool swallow) { swallows_ = swallow; }
    /// On at first: every widget above this one in the tree sees its touches in `interceptTouch`.
    void setPropagateTouches(bool propagate) { propagates_ = propagate; }
    /// A release arrives as `ended` while the widget is highlighted, else as `cancelled`.
    void setTouchCallback(TouchCallback callback) { touchCallback_ = std::move(callback); }
    /// Turns touches on and runs the function on each tap.
    void onTap(std::function<void()> function);

    /// True while the finger is down on the widget and no ancestor has taken the touch over.
    bool isHighlighted() const { return highlighted_; }
    /// For the rest of this touch.
    void cancelHighlight();
    bool wasTakenOver() const { return takenOver_; }
    /// The touch that the widget has, or had last.
    const Touch& touch() const { return touch_; }
    bool isHit(Vec2 scenePoint) const;

    /// A callback for whatever events a subclass reports by number.
    using EventCallback = std::function<void(Widget* sender, int event)>;
    void setEventCallback(EventCallback callback) { eventCallback_ = std::move(callback); }

    LayoutParameter& layoutParameter() { return layoutParameter_; }

    /// An autoreleased copy, with copies of those children that are widgets.
    Widget* clone() const;

protected:
    /// A touch of a widget below this one in the tree, before that widget's own callback. Nearer ancestors come first.
    /// It keeps coming when the sender is removed during the touch, so that a list scrolls on through a rebuild.
    virtual void interceptTouch(TouchPhase, Widget& /*sender*/, const Touch&) {}
    /// The widget's own touch, after its callback. Unlike there, a release is `ended` wherever it falls.
    virtual void handleTouch(TouchPhase, const Touch&) {}
    void sendEvent(int event);

    /// A subclass that can be cloned overrides both.
    virtual Widget* makeBlank() const { return create(); }
    virtual void copyFrom(const Widget& other);

    TouchClaim onTouchBegan(const Touch& touch) final;
    void onTouchContinued(TouchPhase phase, const Touch& touch) final;

private:
    void setHighlighted(bool highlighted);
    void propagate(TouchPhase phase);
    void report(TouchPhase phase);

    bool touchEnabled_ = false;
    bool enabled_ = true;
    bool swallows_ = true;
    bool propagates_ = true;
    bool highlighted_ = false;
    bool takenOver_ = false;
    Touch touch_;
    std::vector<RefPtr<Widget>> touchAncestors_;
    LayoutParameter layoutParameter_;
    TouchCallback touchCallback_;
    EventCallback eventCallback_;
};

}  // namespace engine
