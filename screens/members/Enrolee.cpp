/*
 * Copies a reply into `staff` or `student`, depending on `type`, which must be set before `read`.
 */
#include "screens/members/Enrolee.h"

#include "app/LogicMgr.h"

void Enrolee::read(json::View data) {
    if (!isMember()) {
        data.read("staff_id", staff.coach_id);
        data.read("account", staff.account);
        data.read("nickname", staff.nickname);
        data.read("sex", staff.sex);
        data.read("birthday", staff.birthday);
        return;
    }
    readStudentInfo(data, student);
    // Id, nickname and account are stored first, as the update after them takes no arguments.
    logic().setAddStudentId(student.student_id);
    logic().setAddNickname(student.student_nickname);
    logic().setAddAccount(student.account);
    logic().updateAddStudentInfo();
}
