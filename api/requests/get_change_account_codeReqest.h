#pragma once

#include "api/ZRBaseRequest.h"

/// Asks for the SMS code that confirms a new phone number.
class get_change_account_codeReqest final : public ZRBaseRequest {
public:
    void setArgument(const std::string& newAccount, const std::string& password) {
        newAccount_ = newAccount;
        password_ = password;
    }

private:
    std::string requestUrl() override { return apiUrl("get_change_account_code/"); }
    void requestArgument(rapidjson::Document& body) override {
        Members(body).add("new_account", newAccount_).add("password", password_);
    }

    std::string newAccount_;
    std::string password_;
};
