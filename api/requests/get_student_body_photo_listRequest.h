#pragma once

#include "api/ZRBaseRequest.h"

/// Lists a member's body photos.
class get_student_body_photo_listRequest final : public ZRBaseRequest {
public:
    void setArgument(int shopId, int studentId, const std::string& photoType, int limit, int offset) {
        shopId_ = shopId;
        studentId_ = studentId;
        photoType_ = photoType;
        limit_ = limit;
        offset_ = offset;
    }

private:
    std::string requestUrl() override { return apiUrl("get_student_body_photo_list/"); }
    void requestArgument(rapidjson::Document& body) override {
        Members(body)
            .add("shop_id", shopId_)
            .add("student_id", studentId_)
            .add("limit", limit_)
            .add("offset", offset_)
            .add("photo_type", photoType_);
    }

    int shopId_ = 0;
    int studentId_ = 0;
    std::string photoType_;
    int limit_ = 0;
    int offset_ = 0;
};
