#pragma once

#include "ui/RefreshScrollView.h"

/// The selection events as a member-function listener gets them.
enum class RefreshListViewEventType { PRESSED, SELECTED };

/// The list of every screen: a column or a row of items, with selection, pull to refresh and swipe to delete.
///
/// A screen answers `ON_REFRESH_START` with a request, the reply with `hideLoadingItem(direction, true)`, and
/// `ON_REFRESH_END` with `rebuild`. Items are laid out before the next frame, which shows the top again.
class RefreshListView : public RefreshScrollView {
public:
    enum class EventType { ON_SELECTED_ITEM_START, ON_SELECTED_ITEM_END, ON_REFRESH_START, ON_REFRESH_END };
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };
    /// The point of the view at which an item comes to rest.
    enum class MagneticType { NONE, CENTER, BOTH_END, LEFT, RIGHT, TOP, BOTTOM };
    /// A selection has a touch and no direction; a refresh has a direction and no touch.
    using RefreshListViewCallback =
        std::function<void(RefreshListView* sender, EventType, RefreshDirection, const Touch*)>;

    static RefreshListView* create(bool normal = false);
    bool init() override;
    std::string getDescription() const override { return "RefreshListView"; }
    void setDirection(Direction direction) override;

    using RefreshScrollView::addEventListener;
    void addEventListener(RefreshListViewCallback callback) { eventCallback_ = std::move(callback); }
    template <class T>
    void addEventListenerRefreshListView(T* target, void (T::*method)(Node*, RefreshListViewEventType, const Touch*)) {
        legacyListener_ = nullptr;
        if (target && method) legacyListener_ = std::bind_front(method, target);
    }

    // Items. An index out of range gives null or does nothing; what is not found is null or -1.

    void pushBackCustomItem(Widget* item, bool withDelete = false);
    void insertCustomItem(Widget* item, int index, bool withDelete = false);
    /// The default items are clones of the model.
    void setItemModel(Widget* model);
    void pushBackDefaultItem();
    void insertDefaultItem(int index);
    void removeItem(int index) { removeWidgetItem(getItem(index)); }
    void removeLastItem() { removeItem(itemCount() - 1); }
    void removeWidgetItem(Widget* item);
    void removeAllItems() { removeAllChildren(); }
    /// Removes all items, has `fill` add the new ones and lays them out. The distance scrolled from the top and the
    /// left stays, as far as the new content allows.
    void rebuild(const std::function<void()>& fill);

    const std::vector<Widget*>& getItems() const { return items_; }
    int itemCount() const { return static_cast<int>(items_.size()); }
    Widget* getItem(int index) const;
    Widget* getItemWithTag(int tag) const { return getItem(getIndexWithTag(tag)); }
    Widget* getItemWithName(const std::string& name) const;
    int getIndex(const Node* item) const;
    int getIndexWithTag(int tag) const;

    // Layout

    void setGravity(Gravity gravity);
    float getItemsMargin() const { return itemsMargin_; }
    void setItemsMargin(float margin);
    void requestDoLayout() { requestLayout(); }
    /// Does the pending layout at once.
    void refreshView() { layoutIfNeeded(); }

    // Selection

    /// The item that was pressed or selected last.
    int getCurSelectedIndex() const { return selectedIndex_; }
    /// Reports the item as selected.
    void setCurSelectedIndex(int index, const Touch* touch = nullptr);
    Widget* selectedItem() const { return getItem(selectedIndex_); }
    int selectedTag() const { return selectedItem() ? selectedItem()->tag() : -1; }
    /// The cell of the selected `ui::listRow`; null when there is none or it is no T.
    template <class T = Node>
    T* selectedCell() const {
        return dynamic_cast<T*>(cellOf(selectedItem()));
    }

    // Swipe to delete, for the items that are added `withDelete` after these two calls

    void setEditType(bool editable) { editType_ = editable; }
    /// Only a button named "delete" lets its item slide.
    void setDeleteCallback(std::string name, TouchCallback callback);
    /// The index of the item that holds the button.
    int getDeleteIndex(Node* button) const { return getIndex(itemHolding(button)); }
    /// In a list of lists, the one that holds the button.
    RefreshListView* getListViewWithButton(Node* button) const;

    // Pull to refresh

    void setLoadingColor(Color color) { loadingColor_ = color; }
    void showLoadingItem(RefreshDirection direction, bool confirm) override;
    /// `ON_REFRESH_END` follows once the spinner is gone, and not at all when there was none.
    void hideLoadingItem(RefreshDirection direction, bool animated) override;
    bool hasLoadingItem() const { return loadingItem_ != nullptr; }

    // Positions. A ratio is a point of the view and an anchor a point of an item, both as fractions of their size.

    void jumpToItem(int index, Vec2 ratio, Vec2 itemAnchor);
    void scrollToItem(int index, Vec2 ratio, Vec2 itemAnchor) {
        scrollToItem(index, ratio, itemAnchor, scrollDuration_);
    }
    void scrollToItem(int index, Vec2 ratio, Vec2 itemAnchor, float seconds);
    float getScrollDuration() const { return scrollDuration_; }
    void setScrollDuration(float seconds);

    /// The position is in the content's coordinates.
    Widget* getClosestItemToPosition(Vec2 position, Vec2 itemAnchor) const;
    Widget* getClosestItemToPositionInCurrentView(Vec2 ratio, Vec2 itemAnchor) const;
    Widget* getCenterItemInCurrentView() const { return getItem(centerIndex()); }
    Widget* getLeftmostItemInCurrentView() const { return itemAtEdge(Direction::HORIZONTAL, anchor::middleLeft); }
    Widget* getRightmostItemInCurrentView() const { return itemAtEdge(Direction::HORIZONTAL, anchor::middleRight); }
    Widget* getTopmostItemInCurrentView() const { return itemAtEdge(Direction::VERTICAL, anchor::middleTop); }
    Widget* getBottommostItemInCurrentView() const { return itemAtEdge(Direction::VERTICAL, anchor::middleBottom); }

    MagneticType getMagneticType() const { return magneticType_; }
    void setMagneticType(MagneticType type);
    /// On at first: the end items may rest away from the view's edges.
    bool getMagneticAllowedOutOfBoundary() const { return magneticAllowedOutOfBoundary_; }
    void setMagneticAllowedOutOfBoundary(bool allowed) { magneticAllowedOutOfBoundary_ = allowed; }
    Vec2 getHowMuchOutOfBoundary(Vec2 addition = {}) const override;

protected:
    virtual void onItemListChanged() {}
    /// Readies the item at this index for the layout.
    virtual void remedyLayoutParameter(Widget* item, int index);

    void adoptChild(Node* child) override;
    void willRemoveChild(Node* child) override;
    void willRemoveAllChildren() override;
    void onSizeChanged() override;
    void layout() override;
    void onContentMoved() override { fillItemsInView(); }
    Widget* makeBlank() const override { return create(); }
    void copyFrom(const Widget& other) override;

    void interceptTouch(TouchPhase phase, Widget& sender, const Touch& touch) override;
    void handleReleaseLogic(const Touch& touch) override;
    void startAttenuatingAutoScroll(Vec2 delta, Vec2 velocity) override;
    void startMagneticScroll();
    int centerIndex() const { return closestIndex(contentPoint(anchor::middle), anchor::middle); }
    /// Where the content stands when the item's anchor is at the view's ratio.
    Vec2 itemDestination(const Widget& item, Vec2 ratio, Vec2 itemAnchor) const;

private:
    struct Swipe {
        enum class State { undecided, vertical, horizontal } state = State::undecided;
        Vec2 travel;
    };

    static Node* cellOf(Widget* item);
    Widget* itemHolding(Node* node) const;
    void insertItem(Widget* item, int index);
    void forget(const Node* item);
    Size contentSize() const;

    void addDeleteButton(Widget& item);
    bool onItemPressed(Widget& item, Widget& sender, const Touch& touch);
    bool onItemDragged(Widget& sender, const Touch& touch);
    bool onItemReleased(Widget& item, Widget& sender, const Touch& touch);
    bool select(Widget& item, Widget& sender, RefreshListViewEventType type, const Touch& touch);
    void reportSelection(RefreshListViewEventType type, const Touch* touch);

    Panel* makeLoadingItem() const;
    void delayHideLoadingItem(RefreshDirection direction, bool animated);
    void updateHide(float seconds);
    void finishHiding(RefreshDirection direction);
    void report(EventType type, RefreshDirection direction, const Touch* touch = nullptr);

    /// Makes the cells of the lazy rows that the view shows, then of those within a view's length of it.
    void fillItemsInView();
    Vec2 contentPoint(Vec2 ratio) const;
    int closestIndex(Vec2 position, Vec2 itemAnchor) const;
    Widget* itemAtEdge(Direction direction, Vec2 ratio) const;
    bool isMagnetic() const { return magneticType_ != MagneticType::NONE && !items_.empty(); }

    RefPtr<Widget> model_;
    Gravity gravity_ = Gravity::CENTER_VERTICAL;
    float itemsMargin_ = 0;
    MagneticType magneticType_ = MagneticType::NONE;
    bool magneticAllowedOutOfBoundary_ = true;
    float scrollDuration_ = 1;

    int selectedIndex_ = -1;
    std::uint64_t itemSerial_ = 0;  ///< The touch event that an item has answered last.
    bool touchMaySelect_ = true;

    bool editType_ = false;
    std::string deleteButtonName_;
    TouchCallback deleteCallback_;
    Widget* swipedItem_ = nullptr;
    Swipe swipe_;

    Widget* loadingItem_ = nullptr;
    Widget* hidingItem_ = nullptr;
    Color loadingColor_ = color::black;
    RefreshDirection loadingEventDirection_ = RefreshDirection::NONE;
    /// How the next layout places the content: `REMEMBERED` stays and shows the top, a side is used once.
    RefreshDirection pendingLayoutDirection_ = RefreshDirection::REMEMBERED;

    std::function<void(Node*, RefreshListViewEventType, const Touch*)> legacyListener_;
    RefreshListViewCallback eventCallback_;
};

using RefreshListViewCallback = RefreshListView::RefreshListViewCallback;
