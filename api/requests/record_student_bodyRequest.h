/*
 * Sends one set of body measurements to record_student_body/. setArgument stores the values, and
 * requestArgument writes the ids, height, weight and bfr unconditionally but each girth only when
 * isMeasured accepts it.
 */
#pragma once

#include "api/ZRBaseRequest.h"
#include "api/requests/common/Values.h"

/// Records a member's body measurements.
class record_student_bodyRequest final : public ZRBaseRequest {
public:
    // Seven texts of the same type follow each other, so the compiler cannot catch two that are
    // swapped; keep the order at each call.
    void setArgument(int shopId, int studentId, int height, const std::string& weight, const std::string& bfr,
                     const std::string& waist, const std::string& hip, const std::string& chest,
                     const std::string& upperArm, const std::string& thigh) {
        shopId_ = shopId;
        studentId_ = studentId;
        height_ = height;
        weight_ = weight;
        bfr_ = bfr;
        waist_ = waist;
        hip_ = hip;
        chest_ = chest;
        upperArm_ = upperArm;
        thigh_ = thigh;
    }

private:
    // Both an empty text and the notMeasured marker count as no value. A waist of "80" is sent,
    // while "" leaves the "waist" member out of the body.
    static bool isMeasured(const std::string& size) { return !size.empty() && size != notMeasured; }

    std::string requestUrl() override { return apiUrl("record_student_body/"); }
    void requestArgument(rapidjson::Document& body) override {
        Members(body)
            .add("shop_id", shopId_)
            .add("student_id", studentId_)
            .add("height", height_)
            .add("weight", weight_)
            .add("bfr", bfr_)
            .addIf(isMeasured(waist_), "waist", waist_)
            .addIf(isMeasured(hip_), "hip", hip_)
            .addIf(isMeasured(chest_), "chest", chest_)
            .addIf(isMeasured(upperArm_), "upper_arm", upperArm_)
            .addIf(isMeasured(thigh_), "thigh", thigh_);
    }

    int shopId_ = 0;
    int studentId_ = 0;
    int height_ = 0;
    std::string weight_ = notMeasured;
    std::string bfr_ = notMeasured;
    // The girths start as notMeasured, so those that were never set are left out.
    std::string waist_ = notMeasured;
    std::string hip_ = notMeasured;
    std::string chest_ = notMeasured;
    std::string upperArm_ = notMeasured;
    std::string thigh_ = notMeasured;
};
