/*
 * Shows the students in two lists, bought and trial, each with its own letter index, and switches
 * between them by tab. Setup runs from the top down: the title bar or the home fit comes first,
 * then the tabs, and the lists get the height that is left. The status number ties the parts
 * together, as it is the tab's tag, the list's tag and the key in `indexes_`.
 */
#include "screens/members/StudentListMgrLayer.h"

#include "screens/Screen.h"
#include "screens/members/AddStudentPop.h"
#include "screens/members/StudentDetailInfoPop.h"
#include "ui/LetterIndex.h"
#include "ui/MultTableNode.h"
#include "ui/cells/StudentListShowItemNode.h"

StudentListMgrLayer* StudentListMgrLayer::createAs(bool pop) {
    auto* layer = engine::make<StudentListMgrLayer>();
    // Must be set before `init`, which decides by it whether there is a title bar and where the
    // tabs start.
    layer->isPop_ = pop;
    return layer->init() ? layer : nullptr;
}

bool StudentListMgrLayer::init() {
    if (!MemberListLayer::init()) return false;
    isPop_ ? addTitleBar(tr(Text::tabStudents)) : fitHomeContent();
    loadPop();
    const float listHeight = addTabBar(isPop_ ? getTopY() : height());
    addLetteredList(StudentStatus_bought, listHeight, "a2z_left");
    addLetteredList(StudentStatus_trial, listHeight, "a2z_right");
    showIndexOf(StudentStatus_bought);
    return true;
}

float StudentListMgrLayer::addTabBar(float top) {
    auto* tabs = MultTableNode::create(
        {width(), 88}, {{StudentStatus_bought, "购课学员"}, {StudentStatus_trial, "体验课学员"}}, touchHandler());
    const float below = ui::place(this, tabs, {width() / 2, top - tabs->height() / 2})->frame().y;
    return ui::addImage(this, "mini_line.png", anchor::middleTop, {width() / 2, below})->frame().center().y;
}

void StudentListMgrLayer::addLetteredList(StudentStatus status, float listHeight, const std::string& indexName) {
    // `addRows` looks the index up by the list's tag and uses it at once, so each list needs its
    // entry here before it gets rows.
    indexes_[status] = LetterIndex::addTo(addList({0, 0, width(), listHeight}, Pull::both, status), indexName);
}

void StudentListMgrLayer::showIndexOf(int status) {
    for (const auto& [listStatus, index] : indexes_) index->setVisible(listStatus == status);
}

void StudentListMgrLayer::refreshData() {
    // Does nothing while another module is selected; `viewWillAppear` requests the data without
    // this condition.
    if (logic().getSelectModuleId() == ModuleId_students) requestAction();
}

void StudentListMgrLayer::addRows(RefreshListView& list, const std::vector<StudentItem>& students) {
    const int status = list.tag();
    const bool bought = status == StudentStatus_bought;
    const Size size(width(), bought ? 146 : 112);
    // Captures copies, so that a row built after `addRows` has returned doesn't refer to its
    // locals.
    const auto makeCell = [size, bought](const StudentItem& student) {
        auto* cell = RowNode::create<StudentListShowItemNode>("class_item_bg.png", size);
        if (cell) cell->setStudentItem(student, bought);
        return cell;
    };
    const auto rowOf = [&](const StudentItem& student) { return lazyRow(student, status, size, makeCell); };
    indexes_[status]->setLetters(ui::addLetteredRows(list, students, rowOf, "input_white_bg.png"));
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
    if (name == MultTableNode::tabName) {
        showIndexOf(sender->tag());
        selectedButton(sender->tag());
    }
}
