#pragma once

#include "api/ZRBaseRequest.h"

/// Lists courses by coach, state and period.
class get_course_listRequest final : public ZRBaseRequest {
public:
    void setArgument(int shopId, int coachId, int courseStatus, int timeFilter, int withMovement, int withStudent,
                     int withAnalyze, int limit, int offset, int timeType, int timeValue) {
        shopId_ = shopId;
        coachId_ = coachId;
        courseStatus_ = courseStatus;
        timeFilter_ = timeFilter;
        withMovement_ = withMovement;
        withStudent_ = withStudent;
        withAnalyze_ = withAnalyze;
        limit_ = limit;
        offset_ = offset;
        timeType_ = timeType;
        timeValue_ = timeValue;
    }

    /// A day's courses of one coach are few, and a screen shows them all at once.
    const replies::Limits& replyLimits() const override {
        return timeType_ == dayPeriod ? replies::day : ZRBaseRequest::replyLimits();
    }

private:
    static constexpr int dayPeriod = 1;

    std::string requestUrl() override { return apiUrl("get_course_list/"); }
    void requestArgument(rapidjson::Document& body) override {
        Members(body)
            .add("shop_id", shopId_)
            .addIfSet("coach_id", coachId_)
            .add("time_filter", timeFilter_)
            .add("course_status", courseStatus_)
            .add("with_movement", withMovement_)
            .add("with_student", withStudent_)
            .add("with_analyze", withAnalyze_)
            .add("limit", limit_)
            .add("offset", offset_)
            .add("time_type", timeType_)
            .add("time_value", timeValue_);
    }

    int shopId_ = 0;
    int coachId_ = 0;
    int courseStatus_ = 0;
    int timeFilter_ = 0;
    int withMovement_ = 0;
    int withStudent_ = 0;
    int withAnalyze_ = 0;
    int limit_ = 0;
    int offset_ = 0;
    int timeType_ = 0;
    int timeValue_ = 0;
};
