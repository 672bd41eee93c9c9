#pragma once

#include "api/ZRBaseRequest.h"

/// Lists members' packages.
class get_student_product_listRequest final : public ZRBaseRequest {
public:
    void setArgument(int shopId, int coachId, int studentId, const std::string& courseTypeMask, int courseTypeId,
                     int status, int limit, int offset) {
        shopId_ = shopId;
        coachId_ = coachId;
        studentId_ = studentId;
        courseTypeMask_ = courseTypeMask;
        courseTypeId_ = courseTypeId;
        status_ = status;
        limit_ = limit;
        offset_ = offset;
    }

private:
    std::string requestUrl() override { return apiUrl("get_student_product_list/"); }
    void requestArgument(rapidjson::Document& body) override {
        Members(body)
            .add("shop_id", shopId_)
            .add("student_id", studentId_)
            .add("coach_id", coachId_)
            .add("course_type_mask", courseTypeMask_)
            .add("course_type_id", courseTypeId_)
            .add("status", status_)
            .add("limit", limit_)
            .add("offset", offset_);
    }

    int shopId_ = 0;
    int coachId_ = 0;
    int studentId_ = 0;
    std::string courseTypeMask_;
    int courseTypeId_ = 0;
    int status_ = 0;
    int limit_ = 0;
    int offset_ = 0;
};
