/*
 * Moves a list of packages within one shop to a single coach in one request. The address is
 * transfer_student_product/, which differs from the class name.
 */
#pragma once

#include "api/ZRBaseRequest.h"

/// Hands members' packages to another coach.
class transfer_productRequest final : public ZRBaseRequest {
public:
    void setArgument(int shopId, int toCoachId, const std::vector<int>& studentProductIds) {
        shopId_ = shopId;
        toCoachId_ = toCoachId;
        studentProductIds_ = studentProductIds;
    }

private:
    std::string requestUrl() override { return apiUrl("transfer_student_product/"); }
    void requestArgument(rapidjson::Document& body) override {
        // Ids 4 and 9 with coach 7 make one body, with both ids in the list and 7 as to_coach_id.
        Members(body)
            .add("shop_id", shopId_)
            .add("to_coach_id", toCoachId_)
            .add("student_product_id_list", studentProductIds_);
    }

    int shopId_ = 0;
    int toCoachId_ = 0;
    std::vector<int> studentProductIds_;
};
