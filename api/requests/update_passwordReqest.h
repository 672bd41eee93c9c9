/*
 * Sends the old password along with the new one. The body names no account, unlike that of
 * reset_passwordRequest.
 */
#pragma once

#include "api/ZRBaseRequest.h"

/// Changes the user's password.
class update_passwordReqest final : public ZRBaseRequest {
public:
    // The old password comes first; both are texts, so a swap would compile.
    void setArgument(const std::string& oldPassword, const std::string& password) {
        oldPassword_ = oldPassword;
        password_ = password;
    }

private:
    std::string requestUrl() override { return apiUrl("update_password/"); }
    void requestArgument(rapidjson::Document& body) override {
        Members(body).add("old_password", oldPassword_).add("password", password_);
    }

    std::string oldPassword_;
    std::string password_;
};
