/*
 * Lists the staff under their letters and opens a person's page on a tap. requestList fetches,
 * sorts and stores the rows in staff_, then reloadList has fillList draw them. The request is
 * repeated whenever the page appears and on refreshEmployeeList, so init sends none itself.
 */
#include "screens/account/EmployeeListMgrLayer.h"

#include <algorithm>

#include "screens/Screen.h"
#include "screens/account/ShopCoachInfoPop.h"
#include "screens/members/AddStudentPop.h"
#include "ui/LetterIndex.h"
#include "ui/cells/CoachItemNode.h"

bool EmployeeListMgrLayer::init() {
    if (!ListLayer::init()) return false;
    addTitleBar(tr(Text::staffList));
    enableTopBarRightImage("add_classes.png", touchHandler());
    loadPop();
    index_ = LetterIndex::addTo(addList(contentFrame()), "a2z", 0);
    observe(notice::refreshEmployeeList, [this] { requestList(); });
    return true;
}

void EmployeeListMgrLayer::requestList(bool) {
    const auto onStaff = [this](std::vector<CoachItem>& staff) {
        // Takes over the new rows without copying them.
        staff_.swap(staff);
        reloadList();
    };
    const auto sort = [](std::vector<CoachItem>& staff) { logic().sortUserList(staff); };
    api().get_student_list(RoleType_staff, 0, 0, 0, 0, onRows<CoachItem>(readStaff, onStaff, sort), this, true);
}

void EmployeeListMgrLayer::fillList(RefreshListView& list) {
    setNoDataTipsVisible(staff_.empty());
    // The letters found while adding the rows go to the index, so it matches what is listed.
    index_->setLetters(ui::addLetteredRows(list, staff_, [&](const CoachItem& person) {
        auto* cell = RowNode::create<CoachItemNode>("class_item_bg.png", {width(), 112});
        cell->setCoachItem(person);
        return ui::listRow(cell, person.coach_id);
    }));
}

void EmployeeListMgrLayer::onRowSelected(RefreshListView& list) {
    // Rows carry the coach_id as their tag, so the person is found by id, not by position; an id
    // no longer in staff_ opens nothing.
    const auto person = std::ranges::find(staff_, list.selectedTag(), &CoachItem::coach_id);
    if (!list.selectedCell() || person == staff_.end()) return;
    if (auto* page = layers().open<ShopCoachInfoPop>()) page->setCoachItem(*person);
}

void EmployeeListMgrLayer::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == backButtonName) close();
    if (name == "RightButton") {
        if (auto* form = layers().open<AddStudentPop>()) form->setType(EnrolType::employee);
    }
}
