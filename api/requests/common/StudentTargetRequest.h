#pragma once

#include "api/ZRBaseRequest.h"
#include "api/requests/common/Values.h"

/// A request that carries a member's training target.
class StudentTargetRequest : public ZRBaseRequest {
public:
    void setArgument(int shopId, int studentId, const std::string& targetWeight, const std::string& targetBfr) {
        shopId_ = shopId;
        studentId_ = studentId;
        targetWeight_ = targetWeight;
        targetBfr_ = targetBfr;
    }

private:
    void requestArgument(rapidjson::Document& body) override {
        Members(body)
            .add("shop_id", shopId_)
            .add("student_id", studentId_)
            .add("target_weight", targetWeight_)
            .add("target_bfr", targetBfr_);
    }

    int shopId_ = 0;
    int studentId_ = 0;
    std::string targetWeight_ = notMeasured;
    std::string targetBfr_ = notMeasured;
};
