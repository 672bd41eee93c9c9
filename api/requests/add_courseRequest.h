#pragma once

#include "api/ZRBaseRequest.h"
#include "api/requests/common/CourseLists.h"

/// Books a course with its students and its plan.
class add_courseRequest final : public ZRBaseRequest {
public:
    void setArgument(int shopId, const std::vector<int>& studentIds, const std::vector<int>& studentProductIds,
                     const std::string& beginTime, const std::string& endTime, const TextRows& movementRows) {
        shopId_ = shopId;
        studentIds_ = studentIds;
        studentProductIds_ = studentProductIds;
        beginTime_ = beginTime;
        endTime_ = endTime;
        movementRows_ = movementRows;
    }

private:
    std::string requestUrl() override { return apiUrl("add_course/"); }
    void requestArgument(rapidjson::Document& body) override {
        Members members(body);
        members.add("shop_id", shopId_).add("begin_time", beginTime_).add("end_time", endTime_);
        addMovementList(members, movementRows_);
        addStudentList(members, studentIds_, studentProductIds_);
    }

    int shopId_ = 0;
    std::vector<int> studentIds_;
    std::vector<int> studentProductIds_;
    std::string beginTime_;
    std::string endTime_;
    TextRows movementRows_;
};
