#pragma once

#include "api/ZRBaseRequest.h"

/// Lists the members' packages that the coach teaches.
class get_coach_product_listRequest final : public ZRBaseRequest {
public:
    void setArgument(int shopId, int studentId, int productTypeId, int status, int limit, int offset) {
        shopId_ = shopId;
        studentId_ = studentId;
        productTypeId_ = productTypeId;
        status_ = status;
        limit_ = limit;
        offset_ = offset;
    }

private:
    std::string requestUrl() override { return apiUrl("get_coach_product_list/"); }
    void requestArgument(rapidjson::Document& body) override {
        Members(body)
            .add("shop_id", shopId_)
            .add("student_id", studentId_)
            .add("product_type_id", productTypeId_)
            .add("status", status_)
            .add("limit", limit_)
            .add("offset", offset_);
    }

    int shopId_ = 0;
    int studentId_ = 0;
    int productTypeId_ = 0;
    int status_ = 0;
    int limit_ = 0;
    int offset_ = 0;
};
