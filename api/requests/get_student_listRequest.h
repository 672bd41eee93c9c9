#pragma once

#include "api/ZRBaseRequest.h"
#include "api/requests/common/RoleUrl.h"

/// Lists a shop's members or its staff.
class get_student_listRequest final : public ZRBaseRequest {
public:
    void setArgument(int shopId, RoleType role, int staff, int studentStatus, int limit, int offset) {
        shopId_ = shopId;
        role_ = role;
        staff_ = staff;
        studentStatus_ = studentStatus;
        limit_ = limit;
        offset_ = offset;
    }

private:
    std::string requestUrl() override { return roleUrl(role_, "get_student_list/", "get_staff_list/"); }
    void requestArgument(rapidjson::Document& body) override {
        Members members(body);
        members.add("shop_id", shopId_);
        switch (role_) {
            case RoleType_student: members.add("student_status", studentStatus_); break;
            case RoleType_staff: members.add("staff_role", staff_); break;
            case RoleType_coachStudent: members.add("staff_id", staff_).add("student_status", studentStatus_); break;
        }
        members.add("limit", limit_).add("offset", offset_);
    }

    int shopId_ = 0;
    RoleType role_{};
    int staff_ = 0;
    int studentStatus_ = 0;
    int limit_ = 0;
    int offset_ = 0;
};
