/*
 * Shows the shared student list under a header with an add and a search button. A refresh requests
 * members only while the workbench module is selected. The reply is merged by id into
 * `logic().studentList` and sorted, and then the rows are rebuilt from it. A deletion goes the
 * other way: the server is asked first, and the row is removed on success.
 */
#include "screens/members/StudentLayer.h"

#include <unordered_map>

#include "screens/Screen.h"
#include "screens/members/AddUserPop.h"
#include "ui/cells/StudentItemNode.h"

bool StudentLayer::init() {
    if (!MemberListLayer::init()) return false;
    setColor({0, 0, 0, 0});
    fitHomeContent();
    // The header comes first, because its lower edge fixes both the top of the list and the place
    // where the filter picture hangs.
    const float listHeight = addHeader();
    // The high order keeps the picture above the list, which is added after it and fills the same
    // area.
    filterSprite_ = ui::addImage(this, "shaixuan.png", anchor::middleTop, {width() / 2, listHeight}, 100);
    filterSprite_->setVisible(false);
    addList({0, 0, width(), listHeight}, Pull::none, StudentStatus_all);
    return true;
}

float StudentLayer::addHeader() {
    auto* header = ui::addImage(this, "student_top_bg.png", anchor::middleTop, size().at(anchor::middleTop));
    const auto addButton = [&](const char* name, Vec2 side, float x) {
        const Vec2 position{x, header->height() / 2};
        return ui::addButton(header, {.name = name, .picture = "add_student.png", .anchor = side, .position = position},
                             touchHandler());
    };
    addButton("add_student", anchor::middleLeft, 0);
    // Its icon is part of the header's picture.
    addButton("search", anchor::middleRight, width() - 52)->setOpacity(0);
    return header->frame().y;
}

void StudentLayer::refreshData() {
    if (logic().getSelectModuleId() == ModuleId_workbench) requestAction();
}

void StudentLayer::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == "search") filterSprite_->setVisible(!filterSprite_->isVisible());
    if (name == "delete") unbindMemberAt(list()->getDeleteIndex(sender));
    if (name == "add_student") {
        filterSprite_->setVisible(false);
        layers().showLayerWithIndex(AddUserPop::number, true);
    }
}

void StudentLayer::unbindMemberAt(int deleteIndex) {
    const Widget* row = list()->getItem(deleteIndex);
    // Ends here for an index without a row and for a row that holds no member cell.
    if (!row || !row->childNamed(ui::cellName)) return;
    // By id, because the list may be rebuilt before the reply.
    const auto removeRow = [this, id = row->tag()] { list()->removeItem(list()->getIndexWithTag(id)); };
    api().unbind_student(row->tag(), RoleType_student, onSuccess(removeRow), this, true);
}

// The status is ignored: whatever is asked for, the one shared list is returned.
std::vector<StudentItem>& StudentLayer::members(int) {
    return logic().studentList;
}

ApiCompletionCallback StudentLayer::onMembers(int status) {
    return onSuccess([this, status](json::View data) {
        // Stored before the reload, because the rows are built from the stored list.
        storeMembers(data["rows"], status);
        reloadList(status);
    });
}

void StudentLayer::storeMembers(json::View rows, int status) {
    std::vector<StudentItem>& students = members(status);
    // Maps each id to an index, not to a pointer, since adding a student may move the whole
    // vector. The indexes hold until the sort at the end.
    std::unordered_map<int, std::size_t> places;
    for (std::size_t place = 0; place < students.size(); ++place) places.emplace(students[place].student_id, place);

    for (json::View row : rows) {
        int id = 0;
        // A row without an id is skipped before anything is added, so no blank student is left
        // behind.
        if (!row.read("student_id", id)) continue;
        // The current size is the index that a new student will get. With two students held, an
        // unknown id is given place 2 and `emplace_back` fills it; if the same id comes again in
        // the reply, place 2 is found and updated. Students whom the reply does not mention stay
        // in the list.
        const auto [place, isNew] = places.try_emplace(id, students.size());
        StudentItem& student = isNew ? students.emplace_back() : students[place->second];
        student.student_id = id;
        student.state_flag = true;
        row.read("account", student.account);
        row.read("sex", student.student_sex);
        row.read("nickname", student.student_nickname);
        readLessonCounts(row, student);
    }
    logic().sortUserList(students);
}

void StudentLayer::addRows(RefreshListView& list, const std::vector<StudentItem>& students) {
    for (const StudentItem& student : students) {
        list.pushBackCustomItem(StudentItemNode::createRow(student, StudentItemNode::ListKind::bought, width()));
    }
}
