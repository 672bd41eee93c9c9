/*
 * Lines up widgets in a scrolling row or column and adds selection, swiping, a loading item and
 * magnetic stops. `items_` holds them in display order; changes to it mostly just request a
 * layout, and layout() then sets margins and container size, arranges the items and fills the rows
 * near the view. Touches enter at interceptTouch() and end in reportSelection() or in a slide. A
 * refresh runs from showLoadingItem() through hideLoadingItem() and delayHideLoadingItem() to
 * finishHiding(). Items leave through the two willRemove methods, which also drop the plain
 * pointers and indexes that refer to them.
 */
#include "ui/RefreshListView.h"

#include <algorithm>
#include <cmath>

#include "ui/Widgets.h"

namespace {

using MagneticType = RefreshListView::MagneticType;

constexpr char deleteButtonName[] = "delete";
/// The x of an item that is swiped fully open.
constexpr float swipeOpenOffset = -164;
constexpr float swipeSeconds = 0.1f;

constexpr float loadingItemWidth = 750;
constexpr float loadingItemHeight = 95;
/// A reply within this many seconds lets the spinner linger, so that it does not just flash.
constexpr float quickReplySeconds = 3;
constexpr float lingerSeconds = 1;
constexpr int quickReplyTag = 100;
constexpr float collapsePointsPerSecond = 600;
constexpr char collapseTimer[] = "collapse";

// Gives the point, as a share of the size, that is matched between item and view. BOTH_END yields
// the top left corner, which serves as the top for a column and as the left for a row.
Vec2 magneticAnchor(MagneticType type) {
    switch (type) {
        case MagneticType::NONE: break;
        case MagneticType::CENTER: return anchor::middle;
        case MagneticType::BOTH_END: return anchor::topLeft;
        case MagneticType::LEFT: return anchor::middleLeft;
        case MagneticType::RIGHT: return anchor::middleRight;
        case MagneticType::TOP: return anchor::middleTop;
        case MagneticType::BOTTOM: return anchor::middleBottom;
    }
    return anchor::bottomLeft;
}

/// Nothing for a gravity along the list's own axis.
std::optional<engine::LayoutParameter::Gravity> gravityAcross(RefreshListView::Gravity gravity, bool vertical) {
    using enum RefreshListView::Gravity;
    using Across = engine::LayoutParameter::Gravity;
    // A column heeds LEFT, RIGHT and CENTER_HORIZONTAL, a row the other three; TOP on a column,
    // say, falls through to the empty result.
    if (gravity == (vertical ? LEFT : TOP)) return Across::start;
    if (gravity == (vertical ? RIGHT : BOTTOM)) return Across::end;
    if (gravity == (vertical ? CENTER_HORIZONTAL : CENTER_VERTICAL)) return Across::center;
    return {};
}

bool isSwipeable(const Node& node) {
    return node.childNamed(deleteButtonName) != nullptr;
}

void slide(Widget& item, float x) {
    // An item already in place gets no action, so a release that moved nothing starts no
    // animation.
    if (item.x() != x) item.run(action::moveTo(swipeSeconds, {x, item.y()}));
}

}  // namespace

RefreshListView* RefreshListView::create(bool normal) {
    auto* list = engine::make<RefreshListView>();
    // Set ahead of init(), which therefore runs with the choice already made.
    list->setNormal(normal);
    return list->init() ? list : nullptr;
}

bool RefreshListView::init() {
    if (!RefreshScrollView::init()) return false;
    setDirection(Direction::VERTICAL);
    requestDoLayout();
    return true;
}

void RefreshListView::setDirection(Direction direction) {
    // Any direction other than these two leaves the arrangement as it was.
    if (direction == Direction::VERTICAL) setArrangement(Arrangement::column);
    if (direction == Direction::HORIZONTAL) setArrangement(Arrangement::row);
    RefreshScrollView::setDirection(direction);
}

void RefreshListView::copyFrom(const Widget& other) {
    RefreshScrollView::copyFrom(other);
    // The cast is unchecked, so `other` has to be a RefreshListView.
    const auto& list = static_cast<const RefreshListView&>(other);
    model_ = list.model_;
    setGravity(list.gravity_);
    setItemsMargin(list.itemsMargin_);
    legacyListener_ = list.legacyListener_;
    eventCallback_ = list.eventCallback_;
}

// Items

void RefreshListView::adoptChild(Node* child) {
    auto* item = dynamic_cast<Widget*>(child);
    // Children that are not widgets go to the base class and never enter `items_`, so they have no
    // index and cannot be selected.
    item ? insertItem(item, itemCount()) : RefreshScrollView::adoptChild(child);
}

void RefreshListView::insertItem(Widget* item, int index) {
    RefreshScrollView::adoptChild(item);
    // Clamped after the adoption, so that the insert below gets a position within the list as it
    // then stands.
    index = std::min(index, itemCount());
    // Keeps the selection on the same widget: with item 2 selected, an insert at 1 makes it 3. The
    // value -1 for no selection lies below any valid index and stays.
    if (selectedIndex_ >= index) ++selectedIndex_;
    items_.insert(items_.begin() + index, item);
    onItemListChanged();
}

void RefreshListView::pushBackCustomItem(Widget* item, bool withDelete) {
    insertCustomItem(item, itemCount(), withDelete);
}

void RefreshListView::insertCustomItem(Widget* item, int index, bool withDelete) {
    // An index equal to the count is allowed and appends; anything outside 0 to the count is
    // dropped without a report.
    if (!item || index < 0 || index > itemCount()) return;
    if (withDelete && editType_) addDeleteButton(*item);
    // Gives the item its gravity and margin for this place at once; layout() later repeats it for
    // the whole list, since the insert also shifts the items behind.
    remedyLayoutParameter(item, index);
    item->setZOrder(index);
    insertItem(item, index);
    requestDoLayout();
}

void RefreshListView::setItemModel(Widget* model) {
    if (model) model_ = model;
}

void RefreshListView::pushBackDefaultItem() {
    // A clone goes in, so the model itself never becomes an item and can be used again.
    if (model_) pushBackCustomItem(model_->clone(), false);
}

void RefreshListView::insertDefaultItem(int index) {
    if (model_) insertCustomItem(model_->clone(), index, true);
}

void RefreshListView::removeWidgetItem(Widget* item) {
    if (item) removeChild(item);
}

void RefreshListView::willRemoveChild(Node* child) {
    const int index = getIndex(child);
    // A child that is not an item needs no bookkeeping here.
    if (index < 0) return;
    forget(child);
    // With item 3 selected, removing item 1 makes the selection 2, removing item 3 makes it -1,
    // and removing item 5 leaves it at 3.
    if (selectedIndex_ >= index) selectedIndex_ = selectedIndex_ == index ? -1 : selectedIndex_ - 1;
    items_.erase(items_.begin() + index);
    onItemListChanged();
    requestDoLayout();
}

void RefreshListView::willRemoveAllChildren() {
    for (const Widget* item : items_) forget(item);
    items_.clear();
    selectedIndex_ = -1;
    onItemListChanged();
}

// Drops the pointers to an item that is about to go. It has to run for each one that leaves, as
// later touches and timer ticks would otherwise reach a removed widget.
void RefreshListView::forget(const Node* item) {
    if (item == swipedItem_) swipedItem_ = nullptr;
    if (item == loadingItem_) {
        loadingItem_ = nullptr;
        // The loading item went without being hidden, as when the list is emptied during a
        // refresh. A later delayHideLoadingItem() then returns early and never gets to
        // startRefresh(), so the refresh is made ready here.
        rearmRefresh();
    }
    if (item == hidingItem_) {
        hidingItem_ = nullptr;
        // updateHide() reads `hidingItem_` unchecked on each tick, so the timer must stop when the
        // pointer is cleared.
        unschedule(collapseTimer);
    }
}

// Replaces the whole content through `fill` while the reader's distance from the top of the
// content stays the same, as far as the new length allows.
void RefreshListView::rebuild(const std::function<void()>& fill) {
    // Holds the list through `fill`, which is the caller's code and might let go of it.
    const RefPtr<Node> alive(this);
    const Vec2 position = getInnerContainerPosition();
    // The share of the container's height that lies above its anchor point, needed below to work
    // out where the top edge is.
    const float aboveAnchor = 1 - getInnerContainer()->anchor().y;
    const float oldHeight = getInnerContainerSize().height;

    removeAllItems();
    fill();
    requestDoLayout();
    // The new height is read further down, so the layout has to be done by then and not merely
    // requested.
    refreshView();

    // A glide would carry on towards a place in the old content.
    stopAutoScroll();
    // Keeps the top edge where it was. With the anchor at the bottom, a position of -300 and a
    // height growing from 1000 to 1200, the result is -500, and the top stays at 700.
    const Vec2 kept{position.x, position.y + (oldHeight - getInnerContainerSize().height) * aboveAnchor};
    // getHowMuchOutOfBoundary() takes a move from the present position, hence the subtraction. Its
    // answer pulls the content back when it has become too short for the old place.
    setInnerContainerPosition(kept + getHowMuchOutOfBoundary(kept - getInnerContainerPosition()));
}

Widget* RefreshListView::getItem(int index) const {
    // Null for an index out of range, including the -1 of a failed search, which lets callers pass
    // such a result straight in.
    return index >= 0 && index < itemCount() ? items_[index] : nullptr;
}

Widget* RefreshListView::getItemWithName(const std::string& name) const {
    const auto found = std::ranges::find(items_, name, &Node::name);
    return found == items_.end() ? nullptr : *found;
}

int RefreshListView::getIndex(const Node* item) const {
    const auto found = std::find(items_.begin(), items_.end(), item);
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

int RefreshListView::getIndexWithTag(int tag) const {
    // Among items that share a tag the first is found; -1 means none.
    const auto found = std::ranges::find(items_, tag, &Node::tag);
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

Node* RefreshListView::cellOf(Widget* item) {
    // The row is filled before its cell is looked up, because a row far from the view may not have
    // been reached by fillItemsInView() yet.
    ui::fillRow(item);
    return item ? item->childNamed(ui::cellName) : nullptr;
}

Widget* RefreshListView::itemHolding(Node* node) const {
    while (node && node->parent() != getInnerContainer()) node = node->parent();
    // The climb ends at the direct child of the inner container, so an item yields itself. A node
    // outside this list climbs to null.
    return dynamic_cast<Widget*>(node);
}

RefreshListView* RefreshListView::getListViewWithButton(Node* button) const {
    // Meant for lists nested as items: the item around the button must itself be a list, and the
    // button must lie inside one of that list's own items.
    auto* list = dynamic_cast<RefreshListView*>(itemHolding(button));
    return list && list->itemHolding(button) ? list : nullptr;
}

// Layout

void RefreshListView::setGravity(Gravity gravity) {
    // exchange() returns the old value, so setting the same gravity again costs no layout.
    if (std::exchange(gravity_, gravity) != gravity) requestDoLayout();
}

void RefreshListView::setItemsMargin(float margin) {
    if (std::exchange(itemsMargin_, margin) != margin) requestDoLayout();
}

void RefreshListView::onSizeChanged() {
    RefreshScrollView::onSizeChanged();
    requestDoLayout();
}

void RefreshListView::remedyLayoutParameter(Widget* item, int index) {
    auto& parameter = item->layoutParameter();
    // A gravity along the list's own axis has no meaning here, and the item then keeps the one it
    // has.
    parameter.gravity = gravityAcross(gravity_, getDirection() == Direction::VERTICAL).value_or(parameter.gravity);
    // The margin stands before an item, so the first has none; contentSize() counts the gaps in
    // the same way.
    parameter.margin = index == 0 ? 0 : itemsMargin_;
}

Size RefreshListView::contentSize() const {
    const bool vertical = getDirection() == Direction::VERTICAL;
    // One gap fewer than there are items: three items of 100 with a margin of 10 come to 320.
    // max() keeps an empty list from getting a negative length.
    float length = itemsMargin_ * std::max(itemCount() - 1, 0);
    for (const Widget* item : items_) length += vertical ? item->height() : item->width();
    return vertical ? Size(width(), length) : Size(length, height());
}

void RefreshListView::layout() {
    for (int index = 0; index < itemCount(); ++index) {
        // Inserts and removals shift the indexes of later items, so order and margin are set anew
        // for all of them.
        items_[index]->setZOrder(index);
        remedyLayoutParameter(items_[index], index);
    }
    if (getDirection() == Direction::VERTICAL || getDirection() == Direction::HORIZONTAL) {
        // REMEMBERED shows the top and stays pending, while any other direction is used up by a
        // single layout.
        const bool showsTop = pendingLayoutDirection_ == RefreshDirection::REMEMBERED;
        setInnerContainerSize(contentSize(), showsTop ? RefreshDirection::TOP
                                                      : std::exchange(pendingLayoutDirection_, RefreshDirection::NONE));
    }
    // Must come before fillItemsInView(), which searches by the frames that this call sets.
    getInnerContainer()->arrange();
    fillItemsInView();
}

// Selection and swipe to delete

void RefreshListView::setDeleteCallback(std::string name, TouchCallback callback) {
    deleteButtonName_ = std::move(name);
    deleteCallback_ = std::move(callback);
}

void RefreshListView::addDeleteButton(Widget& item) {
    // The button's left edge sits on the item's right edge, so it lies just outside the item and
    // comes into view as the item slides left.
    ui::addButton(&item,
                  {.name = deleteButtonName_,
                   .picture = "line_delete_bg.png",
                   .size = Size(0, item.height()),
                   .title = "删除",
                   .style = {font::regular, 38, color::white},
                   .anchor = anchor::middleLeft,
                   .position = item.size().at(anchor::middleRight)},
                  deleteCallback_);
}

void RefreshListView::interceptTouch(TouchPhase phase, Widget& sender, const Touch& touch) {
    RefreshScrollView::interceptTouch(phase, sender, touch);
    // In edit mode items still answer touches on a list whose own touch is switched off.
    if (!isTouchEnabled() && !editType_) return;
    if (phase == TouchPhase::began && touch.serial != itemSerial_) swipe_ = {};

    // Of the stacked widgets that hand one event up, the first that makes something of it is the only one.
    Widget* item = itemHolding(&sender);
    // One event can arrive several times, from a control and then from the widgets around it, with
    // the same serial. Once it has been answered, the repeats stop here.
    if (!item || touch.serial == itemSerial_) return;
    const bool answered = phase == TouchPhase::began   ? onItemPressed(*item, sender, touch)
                          : phase == TouchPhase::moved ? onItemDragged(sender, touch)
                                                       : onItemReleased(*item, sender, touch);
    // Recorded only for an answered event, so that one nobody took still gets its chance with the
    // next widget up.
    if (answered) itemSerial_ = touch.serial;
}

bool RefreshListView::onItemPressed(Widget& item, Widget& sender, const Touch& touch) {
    // The verdict is kept for the release of the same touch. It is false when another item is
    // still recorded as swiped and is off its resting place; this press then just slides that item
    // shut.
    touchMaySelect_ = !swipedItem_ || swipedItem_ == &item || swipedItem_->x() == 0;
    if (touchMaySelect_) return select(item, sender, RefreshListViewEventType::PRESSED, touch);
    slide(*std::exchange(swipedItem_, nullptr), 0);
    return true;
}

bool RefreshListView::onItemDragged(Widget& sender, const Touch& touch) {
    // Once a touch counts as vertical, its later moves are left unanswered until a new press
    // resets `swipe_`.
    if (!editType_ || swipe_.state == Swipe::State::vertical) return false;
    // Takes the move from the item itself and not from a control inside it, since the sender's own
    // x is what is changed below.
    if (sender.parent() != getInnerContainer() || !isSwipeable(sender)) return false;

    const float step = touch.delta().x;
    swipe_.travel += touch.delta();
    const float across = std::abs(swipe_.travel.x);
    const float along = std::abs(swipe_.travel.y);
    // The direction is settled once, when the larger travel passes 82 points and the two differ:
    // (-90, 20) is horizontal, (10, -90) vertical. Until then the touch stays undecided.
    if (swipe_.state == Swipe::State::undecided && across != along && std::max(across, along) > -swipeOpenOffset / 2) {
        swipe_.state = across > along ? Swipe::State::horizontal : Swipe::State::vertical;
    }

    // Going left, the finger must have travelled more than 164 points before the item follows;
    // going right, an item that is off its resting place follows at once.
    const bool follows = swipe_.travel.x < swipeOpenOffset || (step > 0 && sender.x() != 0);
    if (follows && swipe_.state != Swipe::State::vertical) {
        // Keeps the item between fully open at -164 and closed at 0, however far the finger goes.
        sender.setX(std::clamp(sender.x() + step, swipeOpenOffset, 0.0f));
        // Tells onItemReleased() to settle this item instead of selecting it.
        swipedItem_ = &sender;
    }
    return true;
}

bool RefreshListView::onItemReleased(Widget& item, Widget& sender, const Touch& touch) {
    if (Widget* swiped = std::exchange(swipedItem_, nullptr)) {
        // Goes to the nearer end: an item let go at -60 closes, one at -100 opens. Exactly
        // halfway, at -82, it opens.
        slide(*swiped, swiped->x() > swipeOpenOffset / 2 ? 0 : swipeOpenOffset);
        return true;
    }
    const bool open = isSwipeable(item) && item.x() != 0;
    // A control that stands somewhere inside a row keeps its tap to itself.
    const bool control = &sender != &item && sender.x() != 0;
    return touchMaySelect_ && !open && !control && select(item, sender, RefreshListViewEventType::SELECTED, touch);
}

bool RefreshListView::select(Widget& item, Widget& sender, RefreshListViewEventType type, const Touch& touch) {
    // The index is stored even when the sender is not highlighted and nothing is reported. The
    // false result then lets the next widget up try the same event.
    selectedIndex_ = getIndex(&item);
    if (!sender.isHighlighted()) return false;
    reportSelection(type, &touch);
    return true;
}

void RefreshListView::setCurSelectedIndex(int index, const Touch* touch) {
    // An index without an item changes nothing and reports nothing.
    if (!getItem(index)) return;
    selectedIndex_ = index;
    reportSelection(RefreshListViewEventType::SELECTED, touch);
}

void RefreshListView::reportSelection(RefreshListViewEventType type, const Touch* touch) {
    // Either handler below may release the list, and sendEvent() still needs it afterwards.
    const RefPtr<Node> alive(this);
    // Called through a copy, so that a listener which replaces itself does not destroy the
    // function being run.
    if (const auto listener = legacyListener_) listener(this, type, touch);
    const bool pressed = type == RefreshListViewEventType::PRESSED;
    report(pressed ? EventType::ON_SELECTED_ITEM_START : EventType::ON_SELECTED_ITEM_END, RefreshDirection::NONE,
           touch);
    sendEvent(static_cast<int>(type));
}

void RefreshListView::report(EventType type, RefreshDirection direction, const Touch* touch) {
    if (const auto callback = eventCallback_) callback(this, type, direction, touch);
}

// Pull to refresh

Panel* RefreshListView::makeLoadingItem() const {
    auto* item = Panel::create({loadingItemWidth, loadingItemHeight});
    auto* spinner = ui::addImage(item, "small_loading.png", anchor::middle, item->center());
    spinner->setColor(loadingColor_);
    // One full turn a second until the item is removed. It runs on the spinner, so stopping the
    // loading item's own actions does not halt it.
    spinner->run(action::repeatForever(action::rotateBy(1, 360)));
    return item;
}

// Takes two calls for a pull: the first puts the item in, and a later one with `confirm` reports
// the start of the refresh. Unconfirmed repeats do nothing, so the item is never added twice.
void RefreshListView::showLoadingItem(RefreshDirection direction, bool confirm) {
    if (loadingItem_) {
        if (!confirm) return;
        // The delay has no effect of its own. hideLoadingItem() checks whether it is still running
        // to tell a quick reply from a slow one.
        loadingItem_->run(action::delay(quickReplySeconds), quickReplyTag);
        // Reports the direction the item was shown for, not the one passed with the confirmation.
        return report(EventType::ON_REFRESH_START, loadingEventDirection_);
    }

    // Set before the insert, whose layout uses the pending direction. Directions other than TOP
    // and BOTTOM are recorded too but get no item.
    pendingLayoutDirection_ = loadingEventDirection_ = direction;
    if (direction != RefreshDirection::TOP && direction != RefreshDirection::BOTTOM) return;
    loadingItem_ = makeLoadingItem();
    if (direction == RefreshDirection::BOTTOM) loadingItem_->setAnchor(anchor::middleBottom);
    // The loading item is an ordinary entry in `items_`: at the top it pushes the others up by
    // one, so former item 0 has index 1 until it is removed.
    insertCustomItem(loadingItem_, direction == RefreshDirection::TOP ? 0 : itemCount());
}

void RefreshListView::hideLoadingItem(RefreshDirection direction, bool animated) {
    if (!loadingItem_) return;
    pendingLayoutDirection_ = direction;
    // A reply after 4 seconds hides the item at once; one after 1 second leaves it for another
    // second.
    if (!loadingItem_->isRunningAction(quickReplyTag)) return delayHideLoadingItem(direction, animated);

    // Also ends the tagged delay, so another call during the linger hides the item without
    // waiting.
    loadingItem_->stopAllActions();
    loadingItem_->run(action::sequence({action::delay(lingerSeconds), action::call([this, direction, animated] {
                                            delayHideLoadingItem(direction, animated);
                                        })}));
}

void RefreshListView::delayHideLoadingItem(RefreshDirection direction, bool animated) {
    // Does nothing while an earlier item is still collapsing, as there is one `hidingItem_` and
    // one timer.
    if (!loadingItem_ || hidingItem_) return;
    // Clearing `loadingItem_` first lets a new item be shown while the old one collapses, and
    // keeps forget() from rearming the refresh a second time.
    hidingItem_ = std::exchange(loadingItem_, nullptr);
    hidingItem_->stopAllActions();
    startRefresh();
    if (!animated) return finishHiding(direction);
    schedule(collapseTimer, 0, [this](float seconds) { updateHide(seconds); });
}

void RefreshListView::updateHide(float seconds) {
    // `seconds` is the time since the last tick. At 60 ticks a second each takes off 10 points, so
    // an item of 95 is gone on the tenth.
    const float remaining = hidingItem_->height() - collapsePointsPerSecond * seconds;
    if (remaining <= 0) return finishHiding(pendingLayoutDirection_);

    if (pendingLayoutDirection_ == RefreshDirection::BOTTOM) hidingItem_->setVisible(false);
    hidingItem_->setSize({hidingItem_->width(), remaining});
    // Closes the gap without layout(), which would resize the container and use up the pending
    // direction that later ticks read.
    getInnerContainer()->arrange();
}

void RefreshListView::finishHiding(RefreshDirection direction) {
    const RefPtr<Node> alive(this);
    // On its way out the item passes willRemoveChild(), where forget() clears `hidingItem_` and
    // stops the timer. The report follows, so its handler sees the list without the loading item.
    removeWidgetItem(hidingItem_);
    report(EventType::ON_REFRESH_END, direction);
}

// Positions

void RefreshListView::setScrollDuration(float seconds) {
    // A negative duration is ignored and the old one stays.
    if (seconds >= 0) scrollDuration_ = seconds;
}

void RefreshListView::fillItemsInView() {
    const Direction direction = getDirection();
    if (items_.empty() || (direction != Direction::VERTICAL && direction != Direction::HORIZONTAL)) return;
    // The items follow one another from the top down or from the left.
    const bool vertical = direction == Direction::VERTICAL;
    const auto fillWithin = [&](const Rect& view) {
        // True for items that end at or above the view's top, or at its left edge in a row; y
        // grows upwards. Items that just touch the edge count as outside.
        const auto before = [&](const Widget* item) {
            const Rect frame = item->frame();
            return vertical ? frame.y >= view.top() : frame.right() <= view.x;
        };
        const auto after = [&](const Widget* item) {
            const Rect frame = item->frame();
            return vertical ? frame.top() <= view.y : frame.x >= view.right();
        };
        // Finds the first item in view by halving, which needs the frames in list order, then
        // walks on to the first one past the far edge. Long lists are thus not searched from the
        // start.
        for (auto item = std::ranges::partition_point(items_, before); item != items_.end() && !after(*item); ++item) {
            ui::fillRow(*item);
        }
    };
    // Those in view first; then those within a view's length of it either way, so that what their cells fetch and
    // decode is on its way before a scroll brings them in.
    const Rect view(contentPoint(anchor::bottomLeft), size());
    fillWithin(view);
    const float across = vertical ? 0 : view.width, down = vertical ? view.height : 0;
    // This wider pass covers the visible rows again, so ui::fillRow() has to bear repeated calls
    // for one row. A view from 500 to 1300 becomes -300 to 2100.
    fillWithin(Rect(view.x - across, view.y - down, view.width + 2 * across, view.height + 2 * down));
}

Vec2 RefreshListView::contentPoint(Vec2 ratio) const {
    // Turns a point of the view into the container's coordinates: with a view 1000 high and the
    // container at y -400, the middle is 900.
    return size().at(ratio) - getInnerContainerPosition();
}

Vec2 RefreshListView::itemDestination(const Widget& item, Vec2 ratio, Vec2 itemAnchor) const {
    // The container position that brings the item's point onto the view's point: an item centred
    // at 350 in a view 1000 high needs y 150 to stand in the middle.
    return size().at(ratio) - item.frame().at(itemAnchor);
}

void RefreshListView::jumpToItem(int index, Vec2 ratio, Vec2 itemAnchor) {
    // Items added just before have no valid frames until the pending layout is done.
    refreshView();
    const Widget* item = getItem(index);
    if (!item) return;
    Vec2 destination = itemDestination(*item, ratio, itemAnchor);
    // Without bouncing nothing would pull the content back, so the target is brought within bounds
    // beforehand.
    if (!isBounceEnabled()) destination += getHowMuchOutOfBoundary(destination - getInnerContainerPosition());
    jumpToDestination(destination);
}

void RefreshListView::scrollToItem(int index, Vec2 ratio, Vec2 itemAnchor, float seconds) {
    if (const Widget* item = getItem(index)) {
        startAutoScrollToDestination(itemDestination(*item, ratio, itemAnchor), seconds, true);
    }
}

// Narrows the range from both ends by dropping the half beside the farther one, counting on evenly
// spaced items. With centres at 50, 150, 250, 350 and 450 and a position of 320, the range 0 to 4
// becomes 2 to 4, then 2 to 3, and 3 wins. A tie goes to the earlier item.
int RefreshListView::closestIndex(Vec2 position, Vec2 itemAnchor) const {
    if (items_.empty()) return -1;
    const auto distance = [&](int index) { return (items_[index]->frame().at(itemAnchor) - position).length(); };
    int first = 0;
    int last = itemCount() - 1;
    while (last - first > 1) {
        const int middle = (first + last) / 2;
        (distance(first) <= distance(last) ? last : first) = middle;
    }
    return distance(first) <= distance(last) ? first : last;
}

Widget* RefreshListView::getClosestItemToPosition(Vec2 position, Vec2 itemAnchor) const {
    return getItem(closestIndex(position, itemAnchor));
}

Widget* RefreshListView::getClosestItemToPositionInCurrentView(Vec2 ratio, Vec2 itemAnchor) const {
    return getClosestItemToPosition(contentPoint(ratio), itemAnchor);
}

Widget* RefreshListView::itemAtEdge(Direction direction, Vec2 ratio) const {
    // Null when the list runs the other way, as a row has no topmost item and a column no
    // leftmost.
    return getDirection() == direction ? getClosestItemToPositionInCurrentView(ratio, anchor::middle) : nullptr;
}

// Magnetic scrolling

void RefreshListView::setMagneticType(MagneticType type) {
    magneticType_ = type;
    // Takes effect at once by scrolling to the nearest stop, not just after the next drag.
    startMagneticScroll();
}

void RefreshListView::startMagneticScroll() {
    if (!isMagnetic()) return;
    const Vec2 magnet = magneticAnchor(magneticType_);
    // Takes the item nearest the magnet point and brings it exactly there. An empty list gives -1,
    // which scrollToItem() ignores.
    scrollToItem(closestIndex(contentPoint(magnet), magnet), magnet, magnet);
}

void RefreshListView::handleReleaseLogic(const Touch& touch) {
    RefreshScrollView::handleReleaseLogic(touch);
    // If the base class has started a glide, its end was already chosen in
    // startAttenuatingAutoScroll(); a second scroll would cut it short.
    if (!isAutoScrolling()) startMagneticScroll();
}

void RefreshListView::startAttenuatingAutoScroll(Vec2 delta, Vec2 velocity) {
    delta = flattened(delta);
    // A glide that would end out of bounds is passed on unchanged to the base class.
    if (isMagnetic() && getHowMuchOutOfBoundary(delta) == Vec2()) {
        MagneticType type = magneticType_;
        if (type == MagneticType::BOTH_END && getDirection() == Direction::HORIZONTAL) {
            // Content moving right brings its left part into view, so the glide lines up at the
            // left edge; the column case below follows the same rule.
            type = delta.x > 0 ? MagneticType::LEFT : MagneticType::RIGHT;
        } else if (type == MagneticType::BOTH_END && getDirection() == Direction::VERTICAL) {
            type = delta.y > 0 ? MagneticType::BOTTOM : MagneticType::TOP;
        }
        const Vec2 magnet = magneticAnchor(type);
        const Vec2 point = contentPoint(magnet);
        // Moves the end of the glide onto an item. With the magnet over content y 900 and a delta
        // of 250 it would end over 650; if the nearest item has its point at 700, the delta
        // becomes 200.
        delta = point - getClosestItemToPosition(point - delta, magnet)->frame().at(magnet);
    }
    RefreshScrollView::startAttenuatingAutoScroll(delta, velocity);
}

Vec2 RefreshListView::getHowMuchOutOfBoundary(Vec2 addition) const {
    if (!magneticAllowedOutOfBoundary_ || !isMagnetic() || magneticType_ == MagneticType::BOTH_END) {
        return RefreshScrollView::getHowMuchOutOfBoundary(addition);
    }

    // The share of the room beside an end item that may stay empty before the first one; the rest, after the last.
    const bool leading = magneticType_ == MagneticType::LEFT || magneticType_ == MagneticType::TOP;
    // For CENTER, an end item 250 wide in a view of 750 leaves room of 500, of which 250 may stay
    // empty on either side. LEFT and TOP put it all after the last item, RIGHT and BOTTOM before
    // the first.
    const float before = magneticType_ == MagneticType::CENTER ? 0.5f : leading ? 0 : 1;
    const auto roomBeside = [this](const Widget* item) {
        return Vec2(width() - item->width(), height() - item->height());
    };
    // front() and back() need at least one item in the list.
    const Vec2 first = roomBeside(items_.front()) * before;
    const Vec2 last = roomBeside(items_.back()) * (1 - before);
    // The rectangle starts at `last.y` because y grows upwards and a column's last item is at the
    // bottom, whereas a row's first item is at the left, hence `first.x`.
    return overshoot(addition, {first.x, last.y, width() - first.x - last.x, height() - first.y - last.y});
}
