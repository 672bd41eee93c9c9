#pragma once

#include "api/ZRBaseRequest.h"
#include "api/requests/common/RoleUrl.h"

/// Binds a member or a staff member to a shop with an SMS code.
class bind_studentRequest final : public ZRBaseRequest {
public:
    void setArgument(const std::string& account, int shopId, const std::string& code, RoleType role,
                     int sellerOrStaffRole, int coachId) {
        account_ = account;
        shopId_ = shopId;
        code_ = code;
        role_ = role;
        sellerOrStaffRole_ = sellerOrStaffRole;
        coachId_ = coachId;
    }

private:
    std::string requestUrl() override { return roleUrl(role_, "bind_student/", "bind_staff/"); }
    void requestArgument(rapidjson::Document& body) override {
        Members members(body);
        members.add("shop_id", shopId_);
        switch (role_) {
            case RoleType_coachStudent: members.add("coach_id", coachId_); [[fallthrough]];
            case RoleType_student: members.add("seller_id", sellerOrStaffRole_).add("student_account", account_); break;
            case RoleType_staff: members.add("staff_role", sellerOrStaffRole_).add("staff_account", account_); break;
        }
        members.add("code", code_);
    }

    std::string account_;
    int shopId_ = 0;
    std::string code_;
    RoleType role_{};
    int sellerOrStaffRole_ = 0;
    int coachId_ = 0;
};
