/*
 * Sends the terms of an existing order to update_student_order/: its courses, price, payment type,
 * seller, dates and target types. setArgument copies the values and requestArgument writes them
 * under the server's names.
 */
#pragma once

#include "api/ZRBaseRequest.h"

/// Changes an order.
class update_student_orderRequest final : public ZRBaseRequest {
public:
    // Seven ints stand in a row, then two dates of the same type, with expiry before purchase. A
    // swapped pair compiles, so check the order at each call.
    void setArgument(int shopId, int studentOrderId, int paidCourse, int freeCourse, int totalPrice, int paymentTypeId,
                     int sellerId, const std::string& expiryDate, const std::string& purchaseDate,
                     const std::vector<int>& targetTypeIds) {
        shopId_ = shopId;
        studentOrderId_ = studentOrderId;
        paidCourse_ = paidCourse;
        freeCourse_ = freeCourse;
        totalPrice_ = totalPrice;
        paymentTypeId_ = paymentTypeId;
        sellerId_ = sellerId;
        expiryDate_ = expiryDate;
        purchaseDate_ = purchaseDate;
        targetTypeIds_ = targetTypeIds;
    }

private:
    std::string requestUrl() override { return apiUrl("update_student_order/"); }
    void requestArgument(rapidjson::Document& body) override {
        // Only paid_course goes through addIfSet; free_course is added without a test, so a count
        // of 0 free courses is still written.
        Members(body)
            .add("shop_id", shopId_)
            .add("student_order_id", studentOrderId_)
            .add("free_course", freeCourse_)
            .addIfSet("paid_course", paidCourse_)
            .add("total_price", totalPrice_)
            .add("payment_type_id", paymentTypeId_)
            .add("seller_id", sellerId_)
            .add("target_type_id_list", targetTypeIds_)
            .add("expiry_date", expiryDate_)
            .add("purchase_date", purchaseDate_);
    }

    int shopId_ = 0;
    int studentOrderId_ = 0;
    int paidCourse_ = 0;
    int freeCourse_ = 0;
    int totalPrice_ = 0;
    int paymentTypeId_ = 0;
    int sellerId_ = 0;
    std::string expiryDate_;
    std::string purchaseDate_;
    std::vector<int> targetTypeIds_;
};
