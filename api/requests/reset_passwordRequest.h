/*
 * Sends a new password together with the account and the code. Unlike update_passwordReqest, it
 * names the account and does not carry the old password.
 */
#pragma once

#include "api/ZRBaseRequest.h"

/// Sets a new password with an SMS code.
class reset_passwordRequest final : public ZRBaseRequest {
public:
    void setArgument(const std::string& account, const std::string& password, const std::string& code) {
        account_ = account;
        password_ = password;
        code_ = code;
    }

private:
    std::string requestUrl() override { return apiUrl("reset_password/"); }
    void requestArgument(rapidjson::Document& body) override {
        // The code travels in the same body as the password, so one request does both.
        Members(body).add("account", account_).add("password", password_).add("code", code_);
    }

    std::string account_;
    std::string password_;
    std::string code_;
};
