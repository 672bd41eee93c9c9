/*
 * Loads the members of one status at a time and keeps them in a vector for that status, from which
 * the list with the same id is filled. A reply is first read into a vector of its own, then
 * swapped in, and the list is reloaded. Rows and taps refer to members by id, because a reply can
 * replace the vector at any time.
 */
#include "screens/members/MemberListLayer.h"

#include "screens/Screen.h"
#include "screens/members/StudentInfoPop.h"

bool MemberListLayer::init() {
    if (!ListLayer::init()) return false;
    observe(notice::refreshStudentList, [this] { postRefreshList(); });
    observe(notice::refreshCoursesList, [this] { requestAction(); });
    return true;
}

void MemberListLayer::fitHomeContent() {
    setSize({width(), logic().getContentHeight()});
}

void MemberListLayer::requestAction() {
    selectedButton(getSelectListViewId());
}

void MemberListLayer::selectedButton(int status) {
    // Hides the tip of an earlier empty list until `fillList` knows the new one.
    setNoDataTipsVisible(false);
    selectListView(status);
    requestList();
}

void MemberListLayer::requestList(bool) {
    const int status = getSelectListViewId();
    // Coach id 0 means that the list isn't limited to one coach's students.
    const RoleType role = coachId_ == 0 ? RoleType_student : RoleType_coachStudent;
    api().get_student_list(role, coachId_, status, 0, 0, onMembers(status), this, true);
}

MemberListLayer::MembersReader MemberListLayer::membersReader(int) const {
    return [](json::View rows) {
        std::vector<StudentItem> students;
        logic().readUserList(rows, students);
        return students;
    };
}

ApiCompletionCallback MemberListLayer::onMembers(int status) {
    // Captures the reader by value and not `this`, so that reading stays off the screen's state;
    // only `take` touches the layer.
    const auto read = [reader = membersReader(status)](json::View data) { return reader(data["rows"]); };
    const auto take = [this, status](std::vector<StudentItem>& students) {
        // The members it held go with the reply.
        members(status).swap(students);
        reloadList(status);
    };
    return onRead<std::vector<StudentItem>>(read, take);
}

const StudentItem* MemberListLayer::member(int status, int id) {
    return places_.try_emplace(status, &StudentItem::student_id).first->second.find(members(status), id);
}

void MemberListLayer::fillList(RefreshListView& list) {
    const std::vector<StudentItem>& students = members(list.tag());
    // The tip is shared by the lists, so filling a hidden one must not change it.
    if (list.isVisible()) setNoDataTipsVisible(students.empty());
    addRows(list, students);
}

void MemberListLayer::onRowSelected(RefreshListView& list) {
    const std::vector<StudentItem>& students = members(list.tag());
    const auto student = std::ranges::find(students, list.selectedTag(), &StudentItem::student_id);
    // A tag whose member has gone with a newer reply opens nothing.
    if (list.selectedCell() && student != students.end()) openMember(*student);
}

void MemberListLayer::openMember(const StudentItem& student) {
    if (auto* page = layers().open<StudentInfoPop>()) page->setStudentItem(student);
}
