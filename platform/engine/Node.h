#pragma once

#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Action.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Touch.h"

namespace engine {

class Renderer;
class Timeline;

/// An element of the scene. A node owns its children, and draws them by z order and then in the order of adding; those
/// with a negative z lie behind it. A size does not clip, and a scale does not change the size.
///
/// A node may be removed inside any of its own handlers: it lives until the handler returns.
class Node : public Ref {
public:
    static Node* create() { return make<Node>(); }
    Node();
    ~Node() override;
    /// The set-up of a subclass, run by `engine::create`. The engine's own nodes are usable without it.
    virtual bool init() { return true; }

    // Identity

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    void setUserObject(std::any object) { userObject_ = std::move(object); }
    /// Null unless the user object is a T.
    template <class T>
    const T* userObject() const {
        return std::any_cast<T>(&userObject_);
    }

    // Place and shape

    Vec2 position() const { return position_; }
    float x() const { return position_.x; }
    float y() const { return position_.y; }
    void setPosition(Vec2 position);
    void setX(float x) { setPosition({x, y()}); }
    void setY(float y) { setPosition({x(), y}); }
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 anchor);
    Size size() const { return size_; }
    float width() const { return size_.width; }
    float height() const { return size_.height; }
    virtual void setSize(Size size);
    /// The middle of the node in its own coordinates: where a child is centred.
    Vec2 center() const { return size_.center(); }
    float scale() const { return scale_.x; }
    float scaleY() const { return scale_.y; }
    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float x, float y);
    /// Degrees, clockwise.
    float rotation() const { return rotation_; }
    void setRotation(float degrees);
    /// Mirrors the node and its children inside its rectangle.
    void setFlipped(bool horizontally, bool vertically);

    /// The upright rectangle that the node takes in its parent's coordinates.
    Rect frame() const { return toParent().apply(Rect({}, size_)); }
    Affine toParent() const;
    Affine toScene() const;
    Vec2 pointFromScene(Vec2 point) const { return toScene().inverse().apply(point); }
    Vec2 pointToScene(Vec2 point) const { return toScene().apply(point); }

    // Look

    bool isVisible() const { return visible_; }
    void setVisible(bool visible);
    /// The tint of a picture, the colour of a text or of a colour layer. Its alpha counts on top of the opacity.
    Color color() const { return color_; }
    void setColor(Color color);
    /// 0 to 255. It reaches the children only with `setCascadeOpacity`.
    int opacity() const { return opacity_; }
    void setOpacity(int opacity);
    void setCascadeOpacity(bool cascade);
    /// Cuts the children off at the node's rectangle, for drawing and for touches.
    bool isClipping() const { return clipping_; }
    void setClipping(bool clipping);

    // Tree

    Node* parent() const { return parent_; }
    int zOrder() const { return zOrder_; }
    void setZOrder(int z);
    /// Returns the child; a null one is ignored.
    template <class T>
    T* addChild(T* child) {
        if (child) adoptChild(child);
        return child;
    }
    template <class T>
    T* addChild(T* child, int z) {
        if (child) child->setZOrder(z);
        return addChild(child);
    }
    /// Also stops the actions and timers of the child and all below it.
    virtual void removeChild(Node* child);
    virtual void removeAllChildren();
    void removeFromParent();
    /// The direct children in the order of adding, without the node's own parts.
    virtual const std::vector<RefPtr<Node>>& children() const { return children_; }
    /// The first direct child with the name or tag; null when there is none or it is no T.
    template <class T = Node>
    T* childNamed(std::string_view name) const {
        return dynamic_cast<T*>(findChild(name));
    }
    template <class T = Node>
    T* childTagged(int tag) const {
        return dynamic_cast<T*>(findChild(tag));
    }
    bool isInScene() const { return inScene_; }
    /// An override calls these first; the children have then entered, or left.
    virtual void onEnter();
    virtual void onExit();

    // Time. What is started outside the scene waits until the node enters it.

    void run(Action action, int tag = -1);
    bool isRunningAction(int tag) const;
    void stopAction(int tag);
    void stopAllActions();

    static constexpr int forever = -1;
    using TimerCallback = std::function<void(float elapsedSeconds)>;
    /// Runs `repeats` + 1 times, first after `delay` (by default one interval); with an interval of 0, every frame.
    /// Replaces a timer of the same key.
    void schedule(const std::string& key, float interval, TimerCallback callback, int repeats = forever,
                  std::optional<float> delay = {});
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;

    // Notifications, touches and layout

    /// Observes the name until `stopObserving` or the node's end. The observer may take the `Payload` or nothing.
    template <class F>
    void observe(const std::string& name, F observer) {
        if constexpr (std::is_invocable_v<F&, const Payload&>) {
            addObserver(name, std::move(observer));
        } else {
            addObserver(name, [observer](const Payload&) { observer(); });
        }
    }
    void stopObserving();

    /// Takes every touch that nothing above the node has swallowed, wherever it falls, unless the node is hidden.
    void blockTouches(std::function<void()> onTouchBegan = {});
    void unblockTouches() { onBlockedTouch_ = {}; }
    bool isBlockingTouches() const { return static_cast<bool>(onBlockedTouch_); }

    /// Has `layout` run once before the next frame or touch.
    void requestLayout();
    /// Runs `layout` at once when it was requested.
    void layoutIfNeeded();

    // Inspection

    /// The text that the node itself shows.
    virtual std::string shownText() const { return {}; }
    /// The opacity after cascading, 0 to 1.
    float shownOpacity() const;
    /// What clipping ancestors leave of the node's rectangle, in the scene's coordinates.
    Rect shownRect() const;
    /// Visits this node and all below it, parts included, in drawing order, skipping what is hidden.
    void forEachVisible(const std::function<void(Node&)>& visit);
    static int liveCount();

    /// Draws the node and all below it.
    void render(Renderer& renderer, float inheritedOpacity);

protected:
    enum class TouchClaim { none, shared, swallowed };

    virtual void adoptChild(Node* child);
    /// A part is drawn and touched like a child but hidden from `children`; it always takes the node's opacity.
    void addPart(Node* part, int z = 0);
    void removePart(Node* part);

    /// Draws the node itself, in its own coordinates.
    virtual void draw(Renderer&) {}
    /// What `draw` may cover.
    virtual Rect drawnRect() const { return {{}, size_}; }
    /// Draws the node and its children; an override wraps them in a mask.
    virtual void renderContent(Renderer& renderer, float opacity);
    /// Call after a change to what `draw` draws.
    void invalidate();
    virtual void onSizeChanged() {}
    virtual void layout() {}

    virtual TouchClaim onTouchBegan(const Touch& touch);
    /// The later phases of a touch that the node has claimed, also when it has left the scene since.
    virtual void onTouchContinued(TouchPhase, const Touch&) {}

    /// Copies place, look and identity; neither children nor actions.
    void copyAppearance(const Node& other);

private:
    friend class Stage;

    Node* findChild(std::string_view name) const;
    Node* findChild(int tag) const;
    void addObserver(const std::string& name, Observer observer);
    void attach(std::vector<RefPtr<Node>>& list, Node* node);
    void detach(std::vector<RefPtr<Node>>& list, Node* node);
    void retire(Node& node);
    void stopTimeRecursively();
    std::vector<RefPtr<Node>> partsAndChildren() const;
    struct ChildIndex;

    const std::vector<Node*>& drawingOrder();
    /// Everything that the node and those below it draw, in the parent's coordinates.
    const Rect& coveredRect();
    /// The same in the node's own coordinates, which a move of the node leaves as it is.
    const Rect& ownCoveredRect();
    /// A new size changes what the node draws too; a move, a turn or a scale only where it lies in its parent.
    void invalidatePlace(bool resized = false);
    void markChanged(bool redraw, bool moved = false);
    Timeline& timeline();

    // First what every frame reads of a child that it draws.
    Rect covered_;
    bool coveredKnown_ = false;  ///< Of `ownCovered_`, and of the index of the children.
    bool placeKnown_ = false;    ///< Of `covered_`.
    bool visible_ = true;
    int zOrder_ = 0;

    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    Vec2 scale_{1, 1};
    float rotation_ = 0;
    Color color_;
    std::uint8_t opacity_ = 255;
    bool flippedX_ = false;
    bool flippedY_ = false;
    bool cascadeOpacity_ = false;
    bool clipping_ = false;
    bool inScene_ = false;
    bool isPart_ = false;
    bool observing_ = false;
    bool layoutRequested_ = false;
    bool drawingOrderKnown_ = true;
    int tag_ = -1;

    Node* parent_ = nullptr;
    std::vector<RefPtr<Node>> children_;
    std::vector<RefPtr<Node>> parts_;
    std::vector<Node*> drawingOrder_;
    Rect ownCovered_;
    /// Finds the children in view among many without visiting the others; null for a few.
    std::unique_ptr<ChildIndex> childIndex_;
    std::string name_;
    std::any userObject_;
    std::function<void()> onBlockedTouch_;
    std::unique_ptr<Timeline> timeline_;
};

/// Puts nodes in drawing order: by z order, and those of one z order as they were. Mostly they already are, and a long
/// list's nodes lie all over the memory, so that is checked first.
template <class Item>
void sortByZOrder(std::vector<Item*>& nodes) {
    if (!std::ranges::is_sorted(nodes, {}, &Node::zOrder)) std::ranges::stable_sort(nodes, {}, &Node::zOrder);
}

}  // namespace engine
