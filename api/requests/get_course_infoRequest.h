#pragma once

#include "api/ZRBaseRequest.h"

/// Reads one course.
class get_course_infoRequest final : public ZRBaseRequest {
public:
    void setArgument(int shopId, int courseId, int withMovement, int withStudent, int withAnalyze) {
        shopId_ = shopId;
        courseId_ = courseId;
        withMovement_ = withMovement;
        withStudent_ = withStudent;
        withAnalyze_ = withAnalyze;
    }

private:
    std::string requestUrl() override { return apiUrl("get_course_info/"); }
    void requestArgument(rapidjson::Document& body) override {
        Members(body)
            .add("shop_id", shopId_)
            .add("course_id", courseId_)
            .add("with_movement", withMovement_)
            .add("with_student", withStudent_)
            .add("with_analyze", withAnalyze_);
    }

    int shopId_ = 0;
    int courseId_ = 0;
    int withMovement_ = 0;
    int withStudent_ = 0;
    int withAnalyze_ = 0;
};
