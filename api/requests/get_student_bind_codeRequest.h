#pragma once

#include "api/ZRBaseRequest.h"

/// Asks for an SMS code; what the code is for picks the path.
class get_student_bind_codeRequest final : public ZRBaseRequest {
public:
    void setArgument(const std::string& account, int shopId, SMSType type) {
        account_ = account;
        shopId_ = shopId;
        type_ = type;
    }

private:
    std::string requestUrl() override {
        switch (type_) {
            case SMSType_resetPassword: return apiUrl("get_reset_password_code/");
            case SMSType_bindStudent: return apiUrl("get_student_bind_code/");
            case SMSType_bindStaff: return apiUrl("get_staff_bind_code/");
        }
        return {};
    }
    void requestArgument(rapidjson::Document& body) override {
        switch (type_) {
            case SMSType_resetPassword: Members(body).add("account", account_); break;
            case SMSType_bindStudent: Members(body).add("student_account", account_).add("shop_id", shopId_); break;
            case SMSType_bindStaff: Members(body).add("staff_account", account_).add("shop_id", shopId_); break;
        }
    }

    std::string account_;
    int shopId_ = 0;
    SMSType type_{};
};
