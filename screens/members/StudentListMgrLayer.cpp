#include "screens/members/StudentListMgrLayer.h"

#include "screens/Screen.h"
#include "screens/members/AddStudentPop.h"
#include "screens/members/StudentDetailInfoPop.h"
#include "ui/LetterIndex.h"
#include "ui/MultTableNode.h"
#include "ui/cells/StudentListShowItemNode.h"

bool StudentListMgrLayer::init() {
    if (!MemberListLayer::init()) return false;
    fitHomeContent();
    loadPop();
    const float listHeight = addTabBar();
    addLetteredList(StudentStatus_bought, listHeight, "a2z_left");
    addLetteredList(StudentStatus_trial, listHeight, "a2z_right");
    showIndexOf(StudentStatus_bought);
    return true;
}

void StudentListMgrLayer::onEnter() {
    // As a tab it must leave the home screen's bars touchable.
    const bool isPop = tag() == number;
    enableListener(isPop);
    MemberListLayer::onEnter();
}

float StudentListMgrLayer::addTabBar() {
    const Size tab{width() / 2, 88};
    auto* tabs = ui::place(this, MultTableNode::create(), {width() / 2, height() - tab.height / 2});
    tabs->setViewContentSize({width(), tab.height});
    tabs->setMultTouchName("select_table");
    tabs->addButtonTouchEventListener(touchHandler());
    tabs->setMultItemList({{StudentStatus_bought, tab, "购课学员"}, {StudentStatus_trial, tab, "体验课学员"}},
                          StudentStatus_bought);
    return ui::addImage(this, "mini_line.png", anchor::middleTop, {width() / 2, height() - tab.height})
        ->frame()
        .center()
        .y;
}

void StudentListMgrLayer::addLetteredList(StudentStatus status, float listHeight, const std::string& indexName) {
    indexes_[status] = LetterIndex::addTo(addList({0, 0, width(), listHeight}, Pull::both, status), indexName);
}

void StudentListMgrLayer::showIndexOf(int status) {
    for (const auto& [listStatus, index] : indexes_) index->setVisible(listStatus == status);
}

void StudentListMgrLayer::refreshData() {
    if (logic().getSelectModuleId() == ModuleId_students) requestAction();
}

void StudentListMgrLayer::addRows(RefreshListView& list, const std::vector<StudentItem>& students) {
    const bool bought = list.tag() == StudentStatus_bought;
    const auto rowOf = [&](const StudentItem& student) {
        auto* cell = RowNode::create<StudentListShowItemNode>("class_item_bg.png", Size(width(), bought ? 146 : 112));
        cell->setStudentItem(student, bought);
        return ui::listRow(cell, student.student_id);
    };
    indexes_[list.tag()]->setLetters(ui::addLetteredRows(list, students, rowOf, "input_white_bg.png"));
}

void StudentListMgrLayer::openMember(const StudentItem& student) {
    if (auto* page = layers().open<StudentDetailInfoPop>()) page->setStudentItem(student);
}

void StudentListMgrLayer::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == backButtonName) close();
    if (name == "RightButton") {
        if (auto* pop = layers().open<AddStudentPop>()) pop->setType(EnrolType::trialMember);
    }
    if (name == "select_table") {
        showIndexOf(sender->tag());
        selectedButton(sender->tag());
    }
}
