/*
 * Ties lists to the request and reply cycle of a screen. A pull is recorded under the list's id
 * before the request goes out; the reply then either rebuilds the rows at once or hides the
 * spinner first, whose end event does the rebuilding.
 */
#include "ui/ListLayer.h"

RefreshListView* ListLayer::addList(const Rect& frame, Pull pull, int id) {
    // Has to be asked before the new list is registered, which would change the answer.
    const bool first = !list();
    initListViewMap({{.id = id,
                      .startRefresh = pull != Pull::none,
                      .size = frame.size(),
                      .position = frame.origin(),
                      .listener = std::bind_front(&ListLayer::selectedRefreshItemEvent, this)}});
    RefreshListView* view = list(id);
    // Events bring only the list, and its tag leads back to the record of its pull.
    view->setTag(id);
    if (pull == Pull::top) view->setLoadingDirection(RefreshDirection::TOP);
    if (pull == Pull::both) view->setLoadingDirection(RefreshDirection::TOP | RefreshDirection::BOTTOM);
    if (first) selectListView(id);
    return view;
}

RefreshDirection ListLayer::pulledEnd(int id) const {
    const RefreshListViewItem& item = getListViewRefreshDirection(id);
    return item.flag ? item.direction : RefreshDirection::NONE;
}

void ListLayer::reloadList(int id) {
    const RefreshListViewItem& item = getListViewRefreshDirection(id);
    if (!item.view) return;
    if (item.flag && item.view->hasLoadingItem()) return item.view->hideLoadingItem(item.direction, true);
    rebuild(*item.view);
}

void ListLayer::rebuild(RefreshListView& list) {
    // The pull is over before the rows are made, so `pulledEnd` gives NONE within `fillList`.
    setListViewRefreshDirection(list.tag(), false, RefreshDirection::NONE);
    list.rebuild([&] { fillList(list); });
}

void ListLayer::selectedRefreshItemEvent(RefreshListView* list, RefreshListView::EventType event,
                                         RefreshDirection direction, const Touch*) {
    using enum RefreshListView::EventType;
    switch (event) {
        case ON_SELECTED_ITEM_START: return;
        case ON_SELECTED_ITEM_END: return onRowSelected(*list);
        // Recorded before the request, so `requestList` can ask `pulledEnd` which end was pulled.
        case ON_REFRESH_START: setListViewRefreshDirection(list->tag(), true, direction); return requestList(true);
        case ON_REFRESH_END: return rebuild(*list);
    }
}
