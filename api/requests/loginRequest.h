/*
 * Builds the sign-in call: setArgument stores the account and password, and requestArgument later
 * writes both into the body.
 */
#pragma once

#include "api/ZRBaseRequest.h"

/// Signs in.
class loginRequest final : public ZRBaseRequest {
public:
    void setArgument(const std::string& account, const std::string& password) {
        // Copies, so the caller's strings need not outlive this call.
        account_ = account;
        password_ = password;
    }

private:
    std::string requestUrl() override { return apiUrl("login/"); }
    void requestArgument(rapidjson::Document& body) override {
        Members(body).add("account", account_).add("password", password_);
    }

    std::string account_;
    std::string password_;
};
