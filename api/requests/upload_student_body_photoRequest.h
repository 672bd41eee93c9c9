/*
 * Sends photos as form files, together with the ids of the member and the shop. The files go to
 * the base class in setArgument, the ids into the body in requestArgument.
 */
#pragma once

#include "api/ZRBaseRequest.h"

/// Uploads a member's body photos.
class upload_student_body_photoRequest final : public ZRBaseRequest {
public:
    upload_student_body_photoRequest() { useFormHeader(); }

    void setArgument(int shopId, int studentId, const std::vector<std::string>& fieldNames,
                     const std::vector<std::string>& filePaths) {
        shopId_ = shopId;
        studentId_ = studentId;
        // Field names and paths are handed over together, so give both lists in the same order.
        attachFiles(fieldNames, filePaths);
    }

private:
    std::string requestUrl() override { return apiUrl("upload_student_body_photo/"); }
    void requestArgument(rapidjson::Document& body) override {
        Members(body).add("student_id", studentId_).add("shop_id", shopId_);
    }

    int shopId_ = 0;
    int studentId_ = 0;
};
