#pragma once

#include "api/ZRBaseRequest.h"
#include "api/requests/common/CourseLists.h"

/// Ends a class with what its students completed.
class finish_courseRequest final : public ZRBaseRequest {
public:
    void setArgument(int shopId, const std::vector<int>& studentIds, int courseId, const TextRows& completionRows) {
        shopId_ = shopId;
        studentIds_ = studentIds;
        courseId_ = courseId;
        completionRows_ = completionRows;
    }

private:
    std::string requestUrl() override { return apiUrl("finish_course/"); }
    void requestArgument(rapidjson::Document& body) override {
        Members members(body);
        members.add("shop_id", shopId_).add("course_id", courseId_);
        addCompletionList(members, studentIds_, completionRows_);
    }

    int shopId_ = 0;
    std::vector<int> studentIds_;
    int courseId_ = 0;
    TextRows completionRows_;
};
