/*
 * Builds a titled page with one list that stays empty, and closes it on a tap of the back button.
 */
#include "screens/sales/ShopIncomeReportListPop.h"

#include "screens/Screen.h"

bool ShopIncomeReportListPop::init() {
    if (!ListLayer::init()) return false;
    addTitleBar(tr(Text::courseOverview));
    loadPop();
    addList(contentFrame())->setItemsMargin(20);
    return true;
}

void ShopIncomeReportListPop::touchEvent(Node* sender, TouchPhase phase) {
    if (ui::tappedName(sender, phase) == backButtonName) close();
}
