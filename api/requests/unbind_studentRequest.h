/*
 * Uses one id for two kinds of person: the role picks both the address and the member name under
 * which the id is sent.
 */
#pragma once

#include "api/ZRBaseRequest.h"
#include "api/requests/common/RoleUrl.h"

/// Removes a member or a staff member from a shop.
class unbind_studentRequest final : public ZRBaseRequest {
public:
    void setArgument(int shopId, int id, RoleType role) {
        shopId_ = shopId;
        id_ = id;
        role_ = role;
    }

private:
    std::string requestUrl() override { return roleUrl(role_, "unbind_student/", "unbind_staff/"); }
    void requestArgument(rapidjson::Document& body) override {
        // The cases must agree with roleUrl. Id 12 goes out as staff_id for RoleType_staff, and as
        // student_id for both student roles.
        switch (role_) {
            case RoleType_student:
            case RoleType_coachStudent: Members(body).add("shop_id", shopId_).add("student_id", id_); break;
            case RoleType_staff: Members(body).add("shop_id", shopId_).add("staff_id", id_); break;
        }
    }

    int shopId_ = 0;
    int id_ = 0;
    RoleType role_{};
};
