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
    setNoDataTipsVisible(false);
    selectListView(status);
    requestList();
}

void MemberListLayer::requestList(bool) {
    const int status = getSelectListViewId();
    const auto onRows = [this, status](json::View data) {
        storeMembers(data["rows"], status);
        reloadList(status);
    };
    const RoleType role = coachId_ == 0 ? RoleType_student : RoleType_coachStudent;
    api().get_student_list(role, coachId_, status, 0, 0, onSuccess(onRows), this, true);
}

void MemberListLayer::storeMembers(json::View rows, int status) {
    logic().readUserList(rows, members(status));
}

const StudentItem* MemberListLayer::member(int status, int id) {
    return places_.try_emplace(status, &StudentItem::student_id).first->second.find(members(status), id);
}

void MemberListLayer::fillList(RefreshListView& list) {
    const std::vector<StudentItem>& students = members(list.tag());
    if (list.isVisible()) setNoDataTipsVisible(students.empty());
    addRows(list, students);
}

void MemberListLayer::onRowSelected(RefreshListView& list) {
    const std::vector<StudentItem>& students = members(list.tag());
    const auto student = std::ranges::find(students, list.selectedTag(), &StudentItem::student_id);
    if (list.selectedCell() && student != students.end()) openMember(*student);
}

void MemberListLayer::openMember(const StudentItem& student) {
    if (auto* page = layers().open<StudentInfoPop>()) page->setStudentItem(student);
}
