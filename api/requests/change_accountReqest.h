#pragma once

#include "api/ZRBaseRequest.h"

/// Moves the account to a new phone number.
class change_accountReqest final : public ZRBaseRequest {
public:
    void setArgument(const std::string& newAccount, const std::string& code) {
        newAccount_ = newAccount;
        code_ = code;
    }

private:
    std::string requestUrl() override { return apiUrl("change_account/"); }
    void requestArgument(rapidjson::Document& body) override {
        Members(body).add("new_account", newAccount_).add("code", code_);
    }

    std::string newAccount_;
    std::string code_;
};
