#pragma once

#include "ui/BaseLayer.h"

class RefreshPageView;
class WeekPageNode;

/// A calendar that turns week by week without end, over a bar with the counts of the week shown. It keeps three pages:
/// that week and its neighbours.
class WeekPagerLayer : public BaseLayer {
public:
    bool init() override;

protected:
    static constexpr int pageCount = 3;
    static constexpr int middlePage = 1;

    RefreshPageView* addPager(Node* parent, const Rect& frame);
    /// Null before `addPager`.
    RefreshPageView* pager() const { return pager_; }
    void addStateBar();
    template <class Page = WeekPageNode>
    Page* page(int index = middlePage) const {
        return static_cast<Page*>(pageAt(index));
    }
    void updateClassState();

    virtual WeekPageNode* createPage() const = 0;
    /// A turn has ended. `added` is the new neighbour; null when the week is the same.
    virtual void onTurned(WeekPageNode* added) = 0;
    /// A course was saved or deleted.
    virtual void updateLeftClass() = 0;

private:
    WeekPageNode* pageAt(int index) const;
    WeekPageNode* insertPage(int index);
    void delayOpenRefresh();

    /// Of the middle page, from the present week.
    int weekOffset_ = 0;
    RefreshPageView* pager_ = nullptr;
    Label* state_ = nullptr;
};
