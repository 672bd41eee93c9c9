#pragma once

#include "api/ZRBaseRequest.h"

/// Reads the report of a finished course.
class get_course_reportRequest final : public ZRBaseRequest {
public:
    void setArgument(int shopId, int studentId, int courseId) {
        shopId_ = shopId;
        studentId_ = studentId;
        courseId_ = courseId;
    }

private:
    std::string requestUrl() override { return apiUrl("get_course_report/"); }
    void requestArgument(rapidjson::Document& body) override {
        Members(body).add("shop_id", shopId_).add("course_id", courseId_);
    }

    int shopId_ = 0;
    int studentId_ = 0;
    int courseId_ = 0;
};
