/*
 * Divides members among three tabs, each with a list of its own. The status ties them together: it
 * is the tag of the tab, the key of its list and the choice of reader and row type. Both a tap and
 * `requestAction` go through `selectTab`, which marks the tab and hands its status to
 * `selectedButton`. The reader turns reply rows into sorted students, from which `addRows` builds
 * the widgets.
 */
#include "screens/members/StudentListLayer.h"

#include "model/LatestOfEach.h"
#include "screens/Screen.h"
#include "screens/members/AddUserPop.h"
#include "ui/cells/MemberParts.h"
#include "ui/cells/StudentItemNode.h"
#include "ui/cells/StudentItemNodeNew.h"

namespace {

constexpr float tabHeight = 88;
constexpr char underlineName[] = "bottom_line";

/// The first tab cannot place a member without knowing of the trial packages.
bool readUnbought(json::View row, StudentItem& student) {
    // Refuses a row whose `student_products` is absent or not an integer, since `addRows` divides
    // this tab by that number.
    return row["student_products"].isInt() && readStudent(row, student);
}

void markTab(Button* tab, bool selected) {
    // The selected tab is disabled, so it takes no further taps; `requestAction` can still select
    // it again, as it does not go through the button.
    tab->setEnabled(!selected);
    tab->setTitleStyle(selected ? style::bodyGreen : style::small);
    tab->childNamed(underlineName)->setVisible(selected);
}

}  // namespace

bool StudentListLayer::init() {
    if (!MemberListLayer::init()) return false;
    setColor({0, 0, 0, 0});
    fitHomeContent();
    addTab(0, "未购课学员", StudentStatus_trial);
    // Only remembered here, not marked: the underline appears with the first `requestAction`,
    // which needs this pointer to know where to start.
    currentTab_ = addTab(1, "已购课学员", StudentStatus_active);
    addTab(2, "已结课学员", StudentStatus_finished);
    ui::addRule(this, {width() / 2, height() - tabHeight});
    return true;
}

Button* StudentListLayer::addTab(int column, const std::string& title, StudentStatus status) {
    auto* tab = ui::addButton(this,
                              {.name = "beikeSelect",
                               .size = Size(width() / 3, tabHeight),
                               .title = title,
                               .style = style::smallSecondary,
                               .anchor = anchor::topLeft,
                               .position = {column * width() / 3, height() + 13}},
                              touchHandler());
    tab->setTag(status);
    tab->setTitleOffset({0, -20});
    auto* underline =
        ui::addStretchedImage(tab, "bottom_line.png", {tab->width(), 0}, anchor::middle, {tab->width() / 2, -12});
    underline->setName(underlineName);
    underline->setVisible(false);

    // The lists of all three tabs take the same area below the tab row and differ by their status.
    addList({0, 0, width(), height() - tabHeight}, Pull::none, status);
    return tab;
}

void StudentListLayer::selectTab(Button* tab) {
    if (!tab) return;
    // The old tab is unmarked before the new one is marked. On a refresh both are the same tab,
    // and the other order would leave it unmarked.
    markTab(std::exchange(currentTab_, tab), false);
    markTab(tab, true);
    selectedButton(tab->tag());
}

void StudentListLayer::refreshData() {
    if (logic().getSelectModuleId() == ModuleId_workbench) requestAction();
}

void StudentListLayer::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == "add_student") layers().showLayerWithIndex(AddUserPop::number, true);
    // A sender that is not a button becomes null, which `selectTab` ignores.
    if (name == "beikeSelect") selectTab(dynamic_cast<Button*>(sender));
}

// Rows

StudentListLayer::MembersReader StudentListLayer::membersReader(int status) const {
    // The row reader is picked once, when the callback is made, and captured by value; the
    // callback holds no pointer to this layer.
    return [read = status == StudentStatus_trial ? readUnbought : readStudent](json::View rows) {
        // Reduced by id before sorting, so the order is worked out on the final set.
        std::vector<StudentItem> students = latestOfEach(readRows(rows, read), &StudentItem::student_id);
        logic().sortUserList(students);
        return students;
    };
}

void StudentListLayer::addRows(RefreshListView& list, const std::vector<StudentItem>& students) {
    // Rows of members with trial packages are held back so that they follow the others under a
    // heading. With package counts 0, 2, 0 the list becomes first, third, heading, second. Within
    // each group the sorted order is kept.
    std::vector<Widget*> trialRows;
    for (const StudentItem& student : students) {
        Widget* row = rowOf(student, list.tag());
        const bool hadTrial = list.tag() == StudentStatus_trial && student.student_products != 0;
        hadTrial ? trialRows.push_back(row) : list.pushBackCustomItem(row);
    }
    // Under the other two tabs nothing is held back, so no heading appears there.
    if (!trialRows.empty()) list.pushBackCustomItem(trialHeading());
    for (Widget* row : trialRows) list.pushBackCustomItem(row);
}

Widget* StudentListLayer::rowOf(const StudentItem& student, int status) const {
    using enum StudentItemNode::ListKind;
    // The finished and unbought tabs share one row type and differ in its kind; the active tab has
    // a cell class of its own.
    if (status != StudentStatus_active) {
        return StudentItemNode::createRow(student, status == StudentStatus_finished ? finished : unbought, width());
    }
    auto* cell = RowNode::create<StudentItemNodeNew>("student_item_bg.png", {width(), 112});
    cell->setStudentItem(student, true);
    return ui::listRow(cell, student.student_id);
}

// The heading is an ordinary item of the list, so it counts in the item indexes.
Widget* StudentListLayer::trialHeading() const {
    auto* heading = Panel::create({width(), 70});
    heading->setName("selectUser");
    ui::addLabel(heading, "体验课用户", style::bodySecondary, anchor::middleLeft, {26, 35});
    ui::addRule(heading, {width() / 2, 0});
    return heading;
}
