#pragma once

#include "api/ZRBaseRequest.h"

/// Reads a staff member, found by id or by phone number.
class get_staff_infoRequest final : public ZRBaseRequest {
public:
    void setArgument(int shopId, int staffId, const std::string& staffAccount, int withOrder, int withStudent,
                     int withCourse) {
        shopId_ = shopId;
        staffId_ = staffId;
        staffAccount_ = staffAccount;
        withOrder_ = withOrder;
        withStudent_ = withStudent;
        withCourse_ = withCourse;
    }

private:
    std::string requestUrl() override { return apiUrl("get_staff_info/"); }
    void requestArgument(rapidjson::Document& body) override {
        Members(body)
            .add("shop_id", shopId_)
            .add("staff_account", staffAccount_)
            .add("staff_id", staffId_)
            .add("with_order", withOrder_)
            .add("with_student", withStudent_)
            .add("with_course", withCourse_);
    }

    int shopId_ = 0;
    int staffId_ = 0;
    std::string staffAccount_;
    int withOrder_ = 0;
    int withStudent_ = 0;
    int withCourse_ = 0;
};
