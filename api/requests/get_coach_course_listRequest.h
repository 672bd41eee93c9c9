#pragma once

#include "api/ZRBaseRequest.h"

/// Lists a coach's courses of all times.
class get_coach_course_listRequest final : public ZRBaseRequest {
public:
    void setArgument(int shopId, int coachId, int courseStatus, int withMovement, int withStudent, int withAnalyze,
                     int limit, int offset) {
        shopId_ = shopId;
        coachId_ = coachId;
        courseStatus_ = courseStatus;
        withMovement_ = withMovement;
        withStudent_ = withStudent;
        withAnalyze_ = withAnalyze;
        limit_ = limit;
        offset_ = offset;
    }

private:
    std::string requestUrl() override { return apiUrl("get_course_list/"); }
    void requestArgument(rapidjson::Document& body) override {
        Members(body)
            .add("shop_id", shopId_)
            .add("coach_id", coachId_)
            .add("course_status", courseStatus_)
            .add("with_movement", withMovement_)
            .add("with_student", withStudent_)
            .add("with_analyze", withAnalyze_)
            .add("limit", limit_)
            .add("offset", offset_);
    }

    int shopId_ = 0;
    int coachId_ = 0;
    int courseStatus_ = 0;
    int withMovement_ = 0;
    int withStudent_ = 0;
    int withAnalyze_ = 0;
    int limit_ = 0;
    int offset_ = 0;
};
