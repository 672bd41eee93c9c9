#pragma once

#include "api/ZRBaseRequest.h"

/// Registers a new account.
class ZRRegistRequest final : public ZRBaseRequest {
public:
    void setArgument(const std::string& account, const std::string& password, const std::string& verifyCode) {
        account_ = account;
        password_ = password;
        verifyCode_ = verifyCode;
    }

private:
    std::string requestUrl() override { return apiUrl("onRegist.do"); }
    void requestArgument(rapidjson::Document& body) override {
        Members(body).add("account", account_).add("password", password_).add("verifyCode", verifyCode_);
    }

    std::string account_;
    std::string password_;
    std::string verifyCode_;
};
