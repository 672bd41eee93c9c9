/*
 * Sends one picture as a form file instead of body members.
 */
#pragma once

#include "api/ZRBaseRequest.h"

/// Uploads the user's avatar picture.
class upload_avator_Request final : public ZRBaseRequest {
public:
    upload_avator_Request() { useFormHeader(); }

    // The path goes straight to the base class; no field here keeps it.
    void setArgument(const std::string& path) { attachFiles({"avatar"}, {path}); }

private:
    std::string requestUrl() override { return apiUrl("upload_avatar/"); }
    void requestArgument(rapidjson::Document&) override {}
};
