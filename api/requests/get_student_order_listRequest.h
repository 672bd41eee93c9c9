#pragma once

#include "api/ZRBaseRequest.h"

/// Lists a shop's orders.
class get_student_order_listRequest final : public ZRBaseRequest {
public:
    void setArgument(int shopId, int studentProductId, int studentId, int coachId, int sellerId, int productId,
                     int courseTypeId, int paymentTypeId, int status, int timeType, int timeValue, int limit,
                     int offset) {
        shopId_ = shopId;
        studentProductId_ = studentProductId;
        studentId_ = studentId;
        coachId_ = coachId;
        sellerId_ = sellerId;
        productId_ = productId;
        courseTypeId_ = courseTypeId;
        paymentTypeId_ = paymentTypeId;
        status_ = status;
        timeType_ = timeType;
        timeValue_ = timeValue;
        limit_ = limit;
        offset_ = offset;
    }

private:
    std::string requestUrl() override { return apiUrl("get_student_order_list/"); }
    void requestArgument(rapidjson::Document& body) override {
        Members(body)
            .add("shop_id", shopId_)
            .add("student_product_id", studentProductId_)
            .add("student_id", studentId_)
            .add("coach_id", coachId_)
            .add("seller_id", sellerId_)
            .add("product_id", productId_)
            .add("course_type_id", courseTypeId_)
            .add("payment_type_id", paymentTypeId_)
            .add("status", status_)
            .add("time_type", timeType_)
            .add("time_value", timeValue_)
            .add("limit", limit_)
            .add("offset", offset_);
    }

    int shopId_ = 0;
    int studentProductId_ = 0;
    int studentId_ = 0;
    int coachId_ = 0;
    int sellerId_ = 0;
    int productId_ = 0;
    int courseTypeId_ = 0;
    int paymentTypeId_ = 0;
    int status_ = 0;
    int timeType_ = 0;
    int timeValue_ = 0;
    int limit_ = 0;
    int offset_ = 0;
};
