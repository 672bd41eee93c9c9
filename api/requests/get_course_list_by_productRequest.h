#pragma once

#include "api/ZRBaseRequest.h"

/// Lists the courses taken with one of a member's packages.
class get_course_list_by_productRequest final : public ZRBaseRequest {
public:
    void setArgument(int shopId, int courseStatus, int studentId, int studentProductId, int withMovement,
                     int withAnalyze, int limit, int offset) {
        shopId_ = shopId;
        courseStatus_ = courseStatus;
        studentId_ = studentId;
        studentProductId_ = studentProductId;
        withMovement_ = withMovement;
        withAnalyze_ = withAnalyze;
        limit_ = limit;
        offset_ = offset;
    }

private:
    std::string requestUrl() override { return apiUrl("get_student_course_list/"); }
    void requestArgument(rapidjson::Document& body) override {
        Members(body)
            .add("shop_id", shopId_)
            .add("course_status", courseStatus_)
            .add("student_id", studentId_)
            .add("student_product_id", studentProductId_)
            .add("with_movement", withMovement_)
            .add("with_analyze", withAnalyze_)
            .add("limit", limit_)
            .add("offset", offset_);
    }

    int shopId_ = 0;
    int courseStatus_ = 0;
    int studentId_ = 0;
    int studentProductId_ = 0;
    int withMovement_ = 0;
    int withAnalyze_ = 0;
    int limit_ = 0;
    int offset_ = 0;
};
