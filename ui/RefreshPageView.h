#pragma once

#include "platform/engine/widgets/PageIndicator.h"
#include "ui/RefreshListView.h"

/// The event as a member-function listener gets it.
enum class RefreshPageViewEventType { TURNING };

/// A horizontal pager: every page fills the view, and a release snaps to the nearest page or flings to the next one.
class RefreshPageView : public RefreshListView {
public:
    enum class EventType { TURNING };
    using RefreshPageViewCallback = std::function<void(RefreshPageView* sender, EventType)>;

    static RefreshPageView* create() { return engine::create<RefreshPageView>(); }
    bool init() override;
    std::string getDescription() const override { return "PageView"; }
    void setDirection(Direction direction) override;

    /// Hears of every scroll that ends on another page, and of every one that began on page 0 or 2: the outer pages of
    /// a calendar that keeps three.
    void addEventListener(RefreshPageViewCallback callback);
    /// Hears only of a scroll that ends on another page.
    template <class T>
    void addEventListenerPageView(T* target, void (T::*method)(Node*, RefreshPageViewEventType)) {
        legacyListener_ = nullptr;
        if (target && method) legacyListener_ = std::bind_front(method, target);
        listenForTurns(false);
    }

    // Pages

    void addPage(Widget* page) { pushBackCustomItem(page, true); }
    void insertPage(Widget* page, int index) { insertCustomItem(page, index, true); }
    void addWidgetToPage(Widget* page, int index, bool /*forceCreate*/) { insertPage(page, index); }
    void removePage(Widget* page) { removeItem(getIndex(page)); }
    void removePageAtIndex(int index) { removeItem(index); }
    void removeAllPages() { removeAllItems(); }
    /// The page at c moves to a, the one at a to b, and the one at b to c.
    void movePageABC(int a, int b, int c);
    /// An item that is no panel gives null.
    Panel* getPage(int index) const { return dynamic_cast<Panel*>(getItem(index)); }
    std::vector<Panel*> getPages() const;

    // Turning

    int getCurPageIndex() const { return centerIndex(); }
    void setCurrentPageIndex(int index) { jumpToItem(index, anchor::middle, anchor::middle); }
    void setCurPageIndex(int index) { setCurrentPageIndex(index); }
    /// A negative time is the scroll duration.
    void scrollToItem(int index, float seconds = -1);
    void scrollToPage(int index, float seconds = -1) { scrollToItem(index, seconds); }
    void setAutoScrollStopEpsilon(float epsilon) { autoScrollStopEpsilon_ = epsilon; }

    // A page turns by the fling's speed alone, so a threshold has no effect.

    void setCustomScrollThreshold(float) {}
    float getCustomScrollThreshold() const { return 0; }
    void setUsingCustomScrollThreshold(bool) {}
    bool isUsingCustomScrollThreshold() const { return false; }

    // The dots. Without them the setters do nothing and the getters give zeros.

    void setIndicatorEnabled(bool enabled);
    Vec2 getIndicatorPositionAsAnchorPoint() const { return indicatorAnchor_; }
    void setIndicatorPositionAsAnchorPoint(Vec2 fractions);
    Vec2 getIndicatorPosition() const { return indicator_ ? indicator_->position() : Vec2(); }
    void setIndicatorPosition(Vec2 position);
    float getIndicatorSpaceBetweenIndexNodes() const { return indicatorLook().spacing; }
    void setIndicatorSpaceBetweenIndexNodes(float space) { restyleIndicator(&Look::spacing, space); }
    Color getIndicatorSelectedIndexColor() const { return indicatorLook().selectedColor; }
    void setIndicatorSelectedIndexColor(Color color) { restyleIndicator(&Look::selectedColor, color); }
    Color getIndicatorIndexNodesColor() const { return indicatorLook().dotColor; }
    void setIndicatorIndexNodesColor(Color color) { restyleIndicator(&Look::dotColor, color); }
    float getIndicatorIndexNodesScale() const { return indicatorLook().dotScale; }
    void setIndicatorIndexNodesScale(float scale) { restyleIndicator(&Look::dotScale, scale); }
    void setIndicatorIndexNodesTexture(const std::string& picture);

protected:
    void onItemListChanged() override;
    void remedyLayoutParameter(Widget* page, int index) override;
    void onSizeChanged() override;
    void layout() override;
    Widget* makeBlank() const override { return create(); }
    void copyFrom(const Widget& other) override;

    void handlePressLogic(const Touch& touch) override;
    void handleReleaseLogic(const Touch& touch) override;
    void moveInnerContainer(Vec2 delta, bool canStartBounceBack) override;
    float getAutoScrollStopEpsilon() const override { return autoScrollStopEpsilon_; }

private:
    using Look = engine::PageIndicator::Look;

    void listenForTurns(bool alsoFromOuterPages);
    void pageTurningEvent();

    Look indicatorLook() const;
    template <class T>
    void restyleIndicator(T Look::*member, T value) {
        if (!indicator_) return;
        Look look = indicator_->look();
        look.*member = std::move(value);
        indicator_->setLook(std::move(look));
    }

    engine::PageIndicator* indicator_ = nullptr;
    Vec2 indicatorAnchor_;
    int currentPageIndex_ = -1;
    int previousPageIndex_ = -1;
    bool touchBegun_ = false;  ///< A press has noted the previous page, and no turn has been reported since.
    float autoScrollStopEpsilon_ = 0.001f;

    std::function<void(Node*, RefreshPageViewEventType)> legacyListener_;
    RefreshPageViewCallback eventCallback_;
};

using RefreshPageViewCallback = RefreshPageView::RefreshPageViewCallback;
