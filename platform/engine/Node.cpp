/*
 * Keeps the tree of nodes, works out where each lies and draws what is in view. A change to place,
 * look or tree goes through `markChanged`, which drops the kept rectangles from the node up to the
 * root and asks the stage for a frame only if the change can show. Rendering runs down the tree:
 * `render` sets the transform and the clip, then `renderContent` renews the rectangles and passes
 * over children out of view. Entering and leaving the scene run down the same tree, resuming and
 * pausing the timelines, while removal also stops them.
 */
#include "platform/engine/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

#include "platform/engine/Stage.h"
#include "platform/engine/Timeline.h"
#include "platform/engine/render/Renderer.h"

namespace engine {
namespace {

int liveNodes = 0;

/// The cosine and the sine, exact at right angles so that turned pictures and texts stay on whole pixels.
Vec2 direction(float degrees) {
    if (degrees == 0) return {1, 0};
    const double radians = degrees * std::numbers::pi / 180;
    const Vec2 exact(std::cos(radians), std::sin(radians));
    // In doubles the cosine of 90 degrees comes out near 6e-17 instead of 0, which the rounding
    // mends; -90 and 450 take this path too.
    return std::fmod(degrees, 90.0f) == 0 ? Vec2(std::round(exact.x), std::round(exact.y)) : exact;
}

/// Fewer children than this are simply tested one by one.
constexpr std::size_t indexedChildren = 32;

}  // namespace

/// The visible children in drawing order, when they follow one another along an axis, as the rows of a list, the cells
/// of a grid or the pages of a page view do: then the ones in view are found by two binary searches. Along the axis
/// each child takes an interval; the starts must not go back, while the ends may overlap and go back freely.
struct Node::ChildIndex {
    bool horizontal = false;
    /// Then the intervals are mirrored, so that the starts grow: a column of rows runs down, against y.
    bool descending = false;
    // Runs parallel to `starts` and `reaches`: a position found in those picks the node here.
    std::vector<Node*> nodes;
    std::vector<float> starts;
    /// The furthest end of any interval up to this one.
    std::vector<float> reaches;

    /// Null when the children do not follow one another along either axis.
    static std::unique_ptr<ChildIndex> build(std::vector<Node*> nodes, const std::vector<Rect>& rects) {
        for (const bool horizontal : {false, true}) {
            for (const bool descending : {true, false}) {
                // Each try gets a new index, because a `fill` that fails leaves behind the starts
                // it has taken so far.
                auto index = std::make_unique<ChildIndex>(ChildIndex{horizontal, descending, {}, {}, {}});
                if (index->fill(rects)) {
                    index->nodes = std::move(nodes);
                    return index;
                }
            }
        }
        return nullptr;
    }

    /// Along the axis, the start and the end of a rectangle, mirrored when descending.
    std::pair<float, float> interval(const Rect& rect) const {
        const float low = horizontal ? rect.x : rect.y;
        const float high = horizontal ? rect.right() : rect.top();
        // Rows from 90 to 100 and from 80 to 90, drawn in that order, become (-100, -90) and (-90,
        // -80), so the starts grow.
        return descending ? std::pair(-high, -low) : std::pair(low, high);
    }

    bool fill(const std::vector<Rect>& rects) {
        starts.reserve(rects.size());
        reaches.reserve(rects.size());
        for (const Rect& rect : rects) {
            const auto [start, end] = interval(rect);
            // Equal starts pass, as the cells in one row of a grid have them.
            if (!starts.empty() && start < starts.back()) return false;
            starts.push_back(start);
            // Ends of 5, 20 and 12 give reaches of 5, 20 and 20, which can be searched by halves
            // where the ends themselves cannot.
            reaches.push_back(reaches.empty() ? end : std::max(end, reaches.back()));
        }
        return true;
    }

    /// The children that may overlap the view, a few more at most, in drawing order.
    std::span<Node* const> inView(const Rect& view) const {
        const auto [from, to] = interval(view);
        // Skips the children that all end before the view; `last` then stops at the first that
        // starts beyond it. With starts 0, 10, 20 and reaches 10, 20, 30, a view from 12 to 18
        // gives 1 and 2, so only the second child.
        const auto first = std::ranges::lower_bound(reaches, from) - reaches.begin();
        const auto last = std::ranges::upper_bound(starts, to) - starts.begin();
        // The count is kept from going below zero, since a negative one would turn into a huge
        // unsigned length.
        return std::span(nodes).subspan(first, std::max(first, last) - first);
    }
};

Node::Node() {
    ++liveNodes;
}

Node::~Node() {
    --liveNodes;
    if (observing_) stopObserving();
    // Others may still hold references to these nodes, which must not keep a pointer to a parent
    // that is gone.
    for (const auto& node : parts_) node->parent_ = nullptr;
    for (const auto& node : children_) node->parent_ = nullptr;
}

int Node::liveCount() {
    return liveNodes;
}

// Place and shape

void Node::setPosition(Vec2 position) {
    // The exchange stores the new value and hands back the old one, so setting the same position
    // again drops no rectangle and costs no frame.
    if (std::exchange(position_, position) != position) invalidatePlace();
}

void Node::setAnchor(Vec2 anchor) {
    if (std::exchange(anchor_, anchor) != anchor) invalidatePlace();
}

void Node::setSize(Size size) {
    if (std::exchange(size_, size) == size) return;
    invalidatePlace(true);
    onSizeChanged();
}

void Node::setScale(float x, float y) {
    if (std::exchange(scale_, Vec2(x, y)) != Vec2(x, y)) invalidatePlace();
}

void Node::setRotation(float degrees) {
    if (std::exchange(rotation_, degrees) != degrees) invalidatePlace();
}

void Node::setFlipped(bool horizontally, bool vertically) {
    flippedX_ = horizontally;
    flippedY_ = vertically;
    invalidatePlace();
}

// Scales, then turns, then shifts so that the anchor point lands on `position_`. With a size of
// 100 by 50, the anchor (0.5, 0.5), the position (200, 100) and neither turn nor scale, the pivot
// is (50, 25) and the shift (150, 75).
Affine Node::toParent() const {
    const Vec2 turn = direction(rotation_);
    const Vec2 scale(flippedX_ ? -scale_.x : scale_.x, flippedY_ ? -scale_.y : scale_.y);
    // A flip negates the scale, so the anchor is mirrored as well to keep the node in its place.
    // At width 100 and anchor x 0 the pivot is 100: the right edge lands on the position and the
    // left edge 100 beyond it.
    const Vec2 pivot = size_.at({flippedX_ ? 1 - anchor_.x : anchor_.x, flippedY_ ? 1 - anchor_.y : anchor_.y});
    Affine transform{turn.x * scale.x, -turn.y * scale.x, turn.y * scale.y, turn.x * scale.y};
    const Vec2 shift = position_ - transform.apply(pivot);
    transform.tx = shift.x;
    transform.ty = shift.y;
    return transform;
}

Affine Node::toScene() const {
    return parent_ ? parent_->toScene() * toParent() : toParent();
}

// Look

void Node::setVisible(bool visible) {
    // The parent is marked, because a node that has just been hidden would ask for no frame in
    // `markChanged` and would stay on the screen. The parent's covered rectangle changes too, as
    // it leaves hidden children out.
    if (std::exchange(visible_, visible) != visible) (parent_ ? parent_ : this)->markChanged(true);
}

void Node::setColor(Color color) {
    if (std::exchange(color_, color) != color) invalidate();
}

void Node::setOpacity(int opacity) {
    // Clamped before the comparison, so 300 on a node at 255 changes nothing.
    const auto kept = static_cast<std::uint8_t>(std::clamp(opacity, 0, 255));
    if (std::exchange(opacity_, kept) != kept) invalidate();
}

void Node::setCascadeOpacity(bool cascade) {
    if (std::exchange(cascadeOpacity_, cascade) != cascade) invalidate();
}

void Node::setClipping(bool clipping) {
    if (std::exchange(clipping_, clipping) != clipping) invalidate();
}

void Node::copyAppearance(const Node& other) {
    name_ = other.name_;
    tag_ = other.tag_;
    userObject_ = other.userObject_;
    zOrder_ = other.zOrder_;
    position_ = other.position_;
    anchor_ = other.anchor_;
    scale_ = other.scale_;
    rotation_ = other.rotation_;
    flippedX_ = other.flippedX_;
    flippedY_ = other.flippedY_;
    visible_ = other.visible_;
    color_ = other.color_;
    opacity_ = other.opacity_;
    cascadeOpacity_ = other.cascadeOpacity_;
    clipping_ = other.clipping_;
    // The qualified call passes by an override of `setSize`, but `onSizeChanged` still runs if the
    // size differs.
    Node::setSize(other.size_);
    invalidate();
}

// Tree

void Node::setZOrder(int z) {
    if (std::exchange(zOrder_, z) == z || !parent_) return;
    parent_->drawingOrderKnown_ = false;
    invalidate();
}

void Node::adoptChild(Node* child) {
    attach(children_, child);
}

void Node::addPart(Node* part, int z) {
    part->setZOrder(z);
    attach(parts_, part);
}

void Node::attach(std::vector<RefPtr<Node>>& list, Node* node) {
    const RefPtr<Node> alive(node);
    // Keeps a node in one list of one parent; adding a child again moves it to the end. Leaving
    // the old parent also stops the node's actions and timers.
    node->removeFromParent();
    list.emplace_back(node);
    node->parent_ = this;
    node->isPart_ = &list == &parts_;
    drawingOrderKnown_ = false;
    invalidate();
    // Comes last, so that an override of `onEnter` finds the parent and the lists already in
    // order.
    if (inScene_) node->onEnter();
}

void Node::removeChild(Node* child) {
    detach(children_, child);
}

void Node::removePart(Node* part) {
    detach(parts_, part);
}

void Node::removeAllChildren() {
    drawingOrderKnown_ = false;
    // The list is emptied before the first `onExit` runs, so a handler may add new children
    // without disturbing the loop, and those stay.
    for (const auto& child : std::exchange(children_, {})) retire(*child);
}

void Node::removeFromParent() {
    if (parent_) isPart_ ? parent_->removePart(this) : parent_->removeChild(this);
}

void Node::detach(std::vector<RefPtr<Node>>& list, Node* node) {
    const auto found = std::ranges::find(list, node, &RefPtr<Node>::get);
    if (found == list.end()) return;
    // The list may hold the last reference, and `retire` still needs the node after the erase.
    const RefPtr<Node> alive(node);
    list.erase(found);
    drawingOrderKnown_ = false;
    retire(*node);
}

void Node::retire(Node& node) {
    // Runs while `parent_` is still set, so that a handler can reach the parent. It only pauses
    // the timelines; the next call empties them.
    if (node.inScene_) node.onExit();
    node.stopTimeRecursively();
    node.parent_ = nullptr;
    // This marks the former parent, whose covered rectangle may have shrunk.
    invalidate();
    // Whoever removed it may be one of its own member functions, however it was called.
    node.retain();
    node.autorelease();
}

void Node::stopTimeRecursively() {
    if (timeline_) {
        timeline_->stopActions();
        timeline_->unschedule();
    }
    for (const auto& node : parts_) node->stopTimeRecursively();
    for (const auto& node : children_) node->stopTimeRecursively();
}

Node* Node::findChild(std::string_view name) const {
    const auto found = std::ranges::find(children(), name, &Node::name);
    return found == children().end() ? nullptr : found->get();
}

Node* Node::findChild(int tag) const {
    const auto found = std::ranges::find(children(), tag, &Node::tag);
    return found == children().end() ? nullptr : found->get();
}

// A copy that holds references, so that handlers of entering and leaving may add or remove nodes
// during the walk.
std::vector<RefPtr<Node>> Node::partsAndChildren() const {
    std::vector<RefPtr<Node>> nodes = parts_;
    nodes.insert(nodes.end(), children_.begin(), children_.end());
    return nodes;
}

void Node::onEnter() {
    inScene_ = true;
    if (timeline_) timeline_->resume();
    if (parts_.empty() && children_.empty()) return;
    for (const auto& node : partsAndChildren()) {
        // The handler of an earlier sibling may have taken this node out of the scene, removed the
        // next one, or added it anew so that it has entered already; hence the check at each step.
        if (inScene_ && node->parent_ == this && !node->inScene_) node->onEnter();
    }
}

void Node::onExit() {
    inScene_ = false;
    if (timeline_) timeline_->pause();
    if (parts_.empty() && children_.empty()) return;
    for (const auto& node : partsAndChildren()) {
        if (node->inScene_) node->onExit();
    }
}

// Time

Timeline& Node::timeline() {
    if (!timeline_) timeline_ = std::make_unique<Timeline>(*this);
    return *timeline_;
}

void Node::run(Action action, int tag) {
    timeline().run(action, tag);
}

bool Node::isRunningAction(int tag) const {
    return timeline_ && timeline_->isRunning(tag);
}

void Node::stopAction(int tag) {
    if (timeline_) timeline_->stopActions(tag);
}

void Node::stopAllActions() {
    if (timeline_) timeline_->stopActions();
}

void Node::schedule(const std::string& key, float interval, TimerCallback callback, int repeats,
                    std::optional<float> delay) {
    timeline().schedule(key, interval, std::move(callback), repeats, delay.value_or(interval));
}

void Node::unschedule(const std::string& key) {
    if (timeline_) timeline_->unschedule(key);
}

bool Node::isScheduled(const std::string& key) const {
    return timeline_ && timeline_->isScheduled(key);
}

// Notifications, touches and layout

void Node::addObserver(const std::string& name, Observer observer) {
    observing_ = true;
    NotificationCenter::get().addObserver(this, name, std::move(observer));
}

void Node::stopObserving() {
    observing_ = false;
    NotificationCenter::get().removeAllObservers(this);
}

void Node::blockTouches(std::function<void()> onTouchBegan) {
    // An empty function means that touches are not blocked, so a call without a callback stores
    // one that does nothing.
    onBlockedTouch_ = onTouchBegan ? std::move(onTouchBegan) : [] {};
}

Node::TouchClaim Node::onTouchBegan(const Touch&) {
    // Copied, because the callback may call `unblockTouches` and so replace the function while it
    // runs.
    const auto callback = onBlockedTouch_;
    if (!callback) return TouchClaim::none;
    callback();
    return TouchClaim::swallowed;
}

void Node::requestLayout() {
    // A node without references is inside its destructor.
    if (referenceCount() == 0 || std::exchange(layoutRequested_, true)) return;
    Stage::get().awaitingLayout_.emplace_back(this);
}

void Node::layoutIfNeeded() {
    // The flag is cleared first, so a request made inside `layout` is queued again rather than
    // lost.
    if (std::exchange(layoutRequested_, false)) layout();
}

// Inspection

float Node::shownOpacity() const {
    // A parent that does not cascade ends the chain, and nothing above it counts. A child at 128
    // in a cascading parent at 128, itself without a parent, shows at about 0.25.
    const bool inherits = parent_ && (isPart_ || parent_->cascadeOpacity_);
    return opacity_ / 255.0f * (inherits ? parent_->shownOpacity() : 1);
}

Rect Node::shownRect() const {
    Rect rect = toScene().apply(Rect({}, size_));
    for (const Node* node = parent_; node; node = node->parent_) {
        if (node->clipping_) rect = rect.intersection(node->toScene().apply(Rect({}, node->size_)));
    }
    return rect;
}

void Node::forEachVisible(const std::function<void(Node&)>& visit) {
    if (!visible_) return;
    // A copy, so that a `visit` which changes the tree does not change the list under the loop.
    const std::vector<Node*> order = drawingOrder();
    auto next = order.begin();
    for (; next != order.end() && (*next)->zOrder_ < 0; ++next) (*next)->forEachVisible(visit);
    visit(*this);
    for (; next != order.end(); ++next) (*next)->forEachVisible(visit);
}

// Drawing

const std::vector<Node*>& Node::drawingOrder() {
    if (!std::exchange(drawingOrderKnown_, true)) {
        // Parts go in first and the sort is stable, so at equal z they lie behind the children.
        drawingOrder_.assign(parts_.begin(), parts_.end());
        drawingOrder_.insert(drawingOrder_.end(), children_.begin(), children_.end());
        sortByZOrder(drawingOrder_);
    }
    return drawingOrder_;
}

const Rect& Node::coveredRect() {
    // After a mere move only this mapping is done again, without visiting the children. Whatever
    // clears `coveredKnown_` must clear `placeKnown_` too, or the old rectangle would be returned.
    if (!std::exchange(placeKnown_, true)) covered_ = toParent().apply(ownCoveredRect());
    return covered_;
}

const Rect& Node::ownCoveredRect() {
    if (std::exchange(coveredKnown_, true)) return ownCovered_;
    ownCovered_ = drawnRect();
    const std::vector<Node*>& order = drawingOrder();
    const bool indexed = order.size() >= indexedChildren;
    std::vector<Node*> shown;
    std::vector<Rect> rects;
    for (Node* node : order) {
        if (!node->visible_) continue;
        const Rect& rect = node->coveredRect();
        // Children of a clipping node cannot widen what it covers, but they are still visited for
        // the index.
        if (!clipping_) ownCovered_ = ownCovered_.united(rect);
        if (indexed) {
            shown.push_back(node);
            rects.push_back(rect);
        }
    }
    childIndex_ = indexed ? ChildIndex::build(std::move(shown), rects) : nullptr;
    return ownCovered_;
}

void Node::invalidate() {
    markChanged(true);
}

void Node::invalidatePlace(bool resized) {
    // A spinner that has been faded out may turn on without costing frames.
    markChanged(inScene_ && (!children_.empty() || !parts_.empty() || shownOpacity() > 0), !resized);
}

void Node::markChanged(bool redraw, bool moved) {
    // What a node covers in its own coordinates stays when it merely moves; its ancestors' does not.
    if (!moved) coveredKnown_ = false;
    placeKnown_ = false;
    // Nothing hidden, itself or through an ancestor, asks for a frame; the rectangles are dropped
    // all the same, to be right once it is shown.
    redraw &= visible_;
    for (Node* node = parent_; node; node = node->parent_) {
        node->coveredKnown_ = false;
        node->placeKnown_ = false;
        redraw &= node->visible_;
    }
    if (redraw && inScene_) Stage::get().requestDraw();
}

void Node::render(Renderer& renderer, float inheritedOpacity) {
    if (!visible_) return;
    // Transform and clip last until the end of the call and so hold for the children too. The clip
    // comes second, as its rectangle is in the node's own coordinates.
    const Renderer::Transformed transformed(renderer, toParent());
    std::optional<Renderer::Clipped> clipped;
    if (clipping_) clipped.emplace(renderer, Rect({}, size_));
    renderContent(renderer, inheritedOpacity * opacity_ / 255);
}

void Node::renderContent(Renderer& renderer, float opacity) {
    // Must come before the index is used: it holds bare pointers and is rebuilt here after a
    // change to the children.
    ownCoveredRect();
    std::span<Node* const> candidates = drawingOrder();
    const Rect inView = candidates.empty() ? Rect() : renderer.areaInView();
    if (childIndex_) candidates = childIndex_->inView(inView);
    const auto renderBelow = [&](Node& node) {
        // The index may return a few children outside the view, and without one all of them arrive
        // here, so each is tested.
        if (!node.visible_ || !node.coveredRect().overlaps(inView)) return;
        node.render(renderer, node.isPart_ || cascadeOpacity_ ? opacity : 1);
    };

    auto next = candidates.begin();
    for (; next != candidates.end() && (*next)->zOrder_ < 0; ++next) renderBelow(**next);
    // At opacity 0 only the node's own drawing is left out; children that do not take its opacity
    // still show.
    if (opacity > 0) {
        renderer.setOpacity(opacity);
        draw(renderer);
    }
    for (; next != candidates.end(); ++next) renderBelow(**next);
}

}  // namespace engine
