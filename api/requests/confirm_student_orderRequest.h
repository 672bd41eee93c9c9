#pragma once

#include "api/ZRBaseRequest.h"

/// Confirms an order.
class confirm_student_orderRequest final : public ZRBaseRequest {
public:
    void setArgument(int shopId, int studentOrderId) {
        shopId_ = shopId;
        studentOrderId_ = studentOrderId;
    }

private:
    std::string requestUrl() override { return apiUrl("confirm_student_order/"); }
    void requestArgument(rapidjson::Document& body) override {
        Members(body).add("shop_id", shopId_).add("student_order_id", studentOrderId_);
    }

    int shopId_ = 0;
    int studentOrderId_ = 0;
};
