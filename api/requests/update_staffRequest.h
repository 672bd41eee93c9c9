/*
 * Sends the five values of a staff member's profile to update_staff/, each without a test for
 * being given.
 */
#pragma once

#include "api/ZRBaseRequest.h"

/// Saves a staff member's whole profile.
class update_staffRequest final : public ZRBaseRequest {
public:
    void setArgument(int shopId, int staffId, const std::string& nickname, int sex, const std::string& birthday) {
        shopId_ = shopId;
        staffId_ = staffId;
        nickname_ = nickname;
        sex_ = sex;
        birthday_ = birthday;
    }

private:
    std::string requestUrl() override { return apiUrl("update_staff/"); }
    void requestArgument(rapidjson::Document& body) override {
        // An empty nickname or a sex of 0 is put into the body too, so callers must pass the
        // current value of what they do not change.
        Members(body)
            .add("nickname", nickname_)
            .add("staff_id", staffId_)
            .add("birthday", birthday_)
            .add("shop_id", shopId_)
            .add("sex", sex_);
    }

    int shopId_ = 0;
    int staffId_ = 0;
    std::string nickname_;
    int sex_ = 0;
    std::string birthday_;
};
