#pragma once

#include "api/ZRBaseRequest.h"

/// Reads the user's figures in a shop.
class get_stat_infoRequest final : public ZRBaseRequest {
public:
    void setArgument(int shopId, int withStudent, int withCourse, int withOrder) {
        shopId_ = shopId;
        withStudent_ = withStudent;
        withCourse_ = withCourse;
        withOrder_ = withOrder;
    }

private:
    std::string requestUrl() override { return apiUrl("get_stat_info/"); }
    void requestArgument(rapidjson::Document& body) override {
        Members(body)
            .add("shop_id", shopId_)
            .add("with_student", withStudent_)
            .add("with_course", withCourse_)
            .add("with_order", withOrder_);
    }

    int shopId_ = 0;
    int withStudent_ = 0;
    int withCourse_ = 0;
    int withOrder_ = 0;
};
