#pragma once

#include "api/ZRBaseRequest.h"

/// Sells a package to a member.
class add_student_productRequest final : public ZRBaseRequest {
public:
    void setArgument(int shopId, int studentId, int productId, int paidCourse, int freeCourse, int totalPrice,
                     int paymentTypeId, int sellerId, int coachId, const std::string& expiryDate,
                     const std::string& purchaseDate, const std::vector<int>& targetTypeIds) {
        shopId_ = shopId;
        studentId_ = studentId;
        productId_ = productId;
        paidCourse_ = paidCourse;
        freeCourse_ = freeCourse;
        totalPrice_ = totalPrice;
        paymentTypeId_ = paymentTypeId;
        sellerId_ = sellerId;
        coachId_ = coachId;
        expiryDate_ = expiryDate;
        purchaseDate_ = purchaseDate;
        targetTypeIds_ = targetTypeIds;
    }

private:
    std::string requestUrl() override { return apiUrl("add_student_order/"); }
    void requestArgument(rapidjson::Document& body) override {
        Members(body)
            .add("shop_id", shopId_)
            .add("student_id", studentId_)
            .add("product_id", productId_)
            .addIfSet("paid_course", paidCourse_)
            .add("total_price", totalPrice_)
            .add("free_course", freeCourse_)
            .add("payment_type_id", paymentTypeId_)
            .add("seller_id", sellerId_)
            .addIf(coachId_ > 0, "coach_id", coachId_)
            .add("expiry_date", expiryDate_)
            .add("purchase_date", purchaseDate_)
            .add("target_type_id_list", targetTypeIds_);
    }

    int shopId_ = 0;
    int studentId_ = 0;
    int productId_ = 0;
    int paidCourse_ = 0;
    int freeCourse_ = 0;
    int totalPrice_ = 0;
    int paymentTypeId_ = 0;
    int sellerId_ = 0;
    int coachId_ = 0;
    std::string expiryDate_;
    std::string purchaseDate_;
    std::vector<int> targetTypeIds_;
};
