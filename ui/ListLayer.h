#pragma once

#include "ui/BaseLayer.h"

/// A screen whose content is a list, or a few of which one shows.
///
/// The screen sends its request in `requestList`, stores the reply's records and calls `reloadList`; `fillList` then
/// makes the rows. After a pull that last step waits until the spinner has gone.
class ListLayer : public BaseLayer {
public:
    /// `pulled` says that the user asked by pulling the list's end, for a reload or for the next page.
    virtual void requestList(bool /*pulled*/ = false) {}
    /// Rebuilds the selected list, or the one with the id. The rows in view stay where they are.
    void reloadList() { reloadList(getSelectListViewId()); }
    void reloadList(int id);

protected:
    enum class Pull { none, bottom, top, both };

    /// The first list is selected. Its tag is the id.
    RefreshListView* addList(const Rect& frame, Pull pull = Pull::none, int id = 0);
    /// All the room between the navigation bar and a bar of this height at the bottom.
    Rect contentFrame(float bottom = 0) const { return {0, bottom, width(), getTopY() - bottom}; }
    RefreshListView* list() const { return list(getSelectListViewId()); }
    RefreshListView* list(int id) const { return getListViewRefreshDirection(id).view; }
    /// The end that was pulled for the request that is being made or answered; NONE when there was no pull.
    RefreshDirection pulledEnd(int id = 0) const;

    /// Adds the rows to an empty list.
    virtual void fillList(RefreshListView& list) = 0;
    /// See `selectedTag` and `selectedCell` of the list.
    virtual void onRowSelected(RefreshListView&) {}
    virtual void selectedRefreshItemEvent(RefreshListView* list, RefreshListView::EventType event,
                                          RefreshDirection direction, const Touch* touch);

private:
    void rebuild(RefreshListView& list);
};
