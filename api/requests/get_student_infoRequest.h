#pragma once

#include "api/ZRBaseRequest.h"

/// Reads a member, found by id or by phone number.
class get_student_infoRequest final : public ZRBaseRequest {
public:
    void setArgument(int shopId, int studentId, const std::string& studentAccount, int withBody, int withBodyPhoto,
                     int withCourse, int withTarget, int withProduct, int withStatistic) {
        shopId_ = shopId;
        studentId_ = studentId;
        studentAccount_ = studentAccount;
        withBody_ = withBody;
        withBodyPhoto_ = withBodyPhoto;
        withCourse_ = withCourse;
        withTarget_ = withTarget;
        withProduct_ = withProduct;
        withStatistic_ = withStatistic;
    }

private:
    std::string requestUrl() override { return apiUrl("get_student_info/"); }
    void requestArgument(rapidjson::Document& body) override {
        Members(body)
            .add("shop_id", shopId_)
            .add("student_id", studentId_)
            .add("student_account", studentAccount_)
            .add("with_body", withBody_)
            .add("with_body_photo", withBodyPhoto_)
            .add("with_course", withCourse_)
            .add("with_target", withTarget_)
            .add("with_product", withProduct_)
            .add("with_statistic", withStatistic_);
    }

    int shopId_ = 0;
    int studentId_ = 0;
    std::string studentAccount_;
    int withBody_ = 0;
    int withBodyPhoto_ = 0;
    int withCourse_ = 0;
    int withTarget_ = 0;
    int withProduct_ = 0;
    int withStatistic_ = 0;
};
