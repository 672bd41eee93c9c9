#pragma once

#include "model/People.h"

enum class EnrolType { member = 1, trialMember = 2, employee = 3, manager = 5 };

/// The person who is being enrolled: a member, who is `student`, or one of the staff.
struct Enrolee {
    bool isMember() const { return type == EnrolType::member || type == EnrolType::trialMember; }
    const std::string& nickname() const { return isMember() ? student.student_nickname : staff.nickname; }
    int sex() const { return isMember() ? student.student_sex : staff.sex; }
    const std::string& birthday() const { return isMember() ? student.birthday : staff.birthday; }
    bool hasProfile() const { return !nickname().empty() && sex() != Sex_unknown && !birthday().empty(); }

    /// Forgets whoever was looked up before.
    void clear() { *this = {.type = type, .shopId = shopId}; }
    /// Takes what a reply says about the person. The member lists hear of a member.
    void read(json::View data);

    EnrolType type = EnrolType::member;
    int shopId = 0;  ///< The shop of a manager; everybody else joins the current one.
    StudentItem student;
    CoachItem staff;
};
