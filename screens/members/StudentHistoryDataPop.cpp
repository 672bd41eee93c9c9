/*
 * Lists the shared body measurements without a request of its own: `init` builds the rows at once
 * from what `logic().bodyDataList` holds.
 */
#include "screens/members/StudentHistoryDataPop.h"

#include "screens/Screen.h"
#include "ui/cells/BodyDataItemNode.h"

bool StudentHistoryDataPop::init() {
    if (!ListLayer::init()) return false;
    addTitleBar(tr(Text::bodyDataHistory));
    loadPop();
    addList(contentFrame());
    reloadList();
    return true;
}

void StudentHistoryDataPop::fillList(RefreshListView& list) {
    // The numbers count down while the list runs forward: three records get 3, 2 and 1, so the
    // last one in the list is number 1.
    int runningNumber = static_cast<int>(logic().bodyDataList.size());
    for (const BodyDataItem& record : logic().bodyDataList) {
        auto* cell = RowNode::create<BodyDataItemNode>("student_item_bg.png");
        cell->setViewContentSize({width(), cell->height()});
        cell->setBodyDataItem(record, runningNumber--);
        list.pushBackCustomItem(ui::listRow(cell));
    }
}

void StudentHistoryDataPop::touchEvent(Node* sender, TouchPhase phase) {
    if (ui::tappedName(sender, phase) == backButtonName) close();
}
