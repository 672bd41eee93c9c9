#pragma once

#include "api/ZRBaseRequest.h"

/// A request that names one course of a shop.
class CourseRequest : public ZRBaseRequest {
public:
    void setArgument(int shopId, int courseId) {
        shopId_ = shopId;
        courseId_ = courseId;
    }

private:
    void requestArgument(rapidjson::Document& body) override {
        Members(body).add("shop_id", shopId_).add("course_id", courseId_);
    }

    int shopId_ = 0;
    int courseId_ = 0;
};
