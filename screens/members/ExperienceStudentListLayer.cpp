/*
 * Shows the members with trial status as rows grouped by letter, and opens the enrolment of
 * another one from the button in the title bar. The rows are handed to the list as lazy ones, with
 * `makeCell` to build their cells.
 */
#include "screens/members/ExperienceStudentListLayer.h"

#include "screens/Screen.h"
#include "screens/members/AddUserPop.h"
#include "ui/LetterIndex.h"
#include "ui/cells/StudentItemNodeNew.h"

bool ExperienceStudentListLayer::init() {
    if (!MemberListLayer::init()) return false;
    addTitleBar(tr(Text::trialStudents));
    enableTopBarRightImage("add_classes.png", touchHandler());
    setSize(contentFrame().size());
    addList(contentFrame(), Pull::both, StudentStatus_trial);
    loadPop();
    return true;
}

void ExperienceStudentListLayer::addRows(RefreshListView& list, const std::vector<StudentItem>& students) {
    const Size size(width(), 112);
    // `size` is captured by value, so `makeCell` stays valid after `addRows` has returned.
    const auto makeCell = [size](const StudentItem& student) {
        auto* cell = RowNode::create<StudentItemNodeNew>("class_item_bg.png", size);
        if (cell) cell->setStudentItem(student, false);
        return cell;
    };
    ui::addLetteredRows(list, students,
                        [&](const StudentItem& student) { return lazyRow(student, list.tag(), size, makeCell); });
}

void ExperienceStudentListLayer::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == backButtonName) close();
    if (name == "RightButton") {
        // The type must be set after opening, since an `Enrolee` starts out as a full member.
        if (auto* pop = layers().open<AddUserPop>()) pop->setType(EnrolType::trialMember);
    }
}
