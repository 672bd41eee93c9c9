#pragma once

#include "api/ZRBaseRequest.h"

/// Lists a member's body measurements.
class get_student_body_data_listRequest final : public ZRBaseRequest {
public:
    void setArgument(int shopId, int studentId, int limit, int offset) {
        shopId_ = shopId;
        studentId_ = studentId;
        limit_ = limit;
        offset_ = offset;
    }

private:
    std::string requestUrl() override { return apiUrl("get_student_body_list/"); }
    void requestArgument(rapidjson::Document& body) override {
        Members(body).add("shop_id", shopId_).add("student_id", studentId_).add("limit", limit_).add("offset", offset_);
    }

    int shopId_ = 0;
    int studentId_ = 0;
    int limit_ = 0;
    int offset_ = 0;
};
