/*
 * Sends the edited state of an existing course to update_course/. setArgument copies the values,
 * and requestArgument writes the plain members itself, then leaves the plan and the students to
 * the shared helpers of CourseLists.
 */
#pragma once

#include "api/ZRBaseRequest.h"
#include "api/requests/common/CourseLists.h"

/// Saves the times, students and plan of a booked course.
class update_courseRequest final : public ZRBaseRequest {
public:
    // The two id lists have the same type, so swapping them compiles; students come first, their
    // packages second.
    void setArgument(int shopId, const std::vector<int>& studentIds, const std::vector<int>& studentProductIds,
                     int courseId, const std::string& beginTime, const std::string& endTime,
                     const TextRows& movementRows) {
        shopId_ = shopId;
        studentIds_ = studentIds;
        studentProductIds_ = studentProductIds;
        courseId_ = courseId;
        beginTime_ = beginTime;
        endTime_ = endTime;
        movementRows_ = movementRows;
    }

private:
    std::string requestUrl() override { return apiUrl("update_course/"); }
    void requestArgument(rapidjson::Document& body) override {
        // Named rather than temporary, because the two helpers below go on adding to the same
        // body.
        Members members(body);
        members.add("shop_id", shopId_)
            .add("course_id", courseId_)
            .add("begin_time", beginTime_)
            .add("end_time", endTime_);
        addMovementList(members, movementRows_);
        // Both lists go in together, since the helper builds the student list from the pair.
        addStudentList(members, studentIds_, studentProductIds_);
    }

    int shopId_ = 0;
    std::vector<int> studentIds_;
    std::vector<int> studentProductIds_;
    int courseId_ = 0;
    std::string beginTime_;
    std::string endTime_;
    TextRows movementRows_;
};
