#pragma once

#include "api/ZRBaseRequest.h"

/// Saves the user's profile to the older account service.
class ZRSaveUserInfoRequest final : public ZRBaseRequest {
public:
    void setArgument(const std::string& nickname, int sex, const std::string& birthday, const std::string& city) {
        nickname_ = nickname;
        sex_ = sex;
        birthday_ = birthday;
        city_ = city;
    }

private:
    std::string requestUrl() override { return apiUrl("setPersonInfo.do"); }
    void requestArgument(rapidjson::Document& body) override {
        Members(body).add("nickname", nickname_).add("sex", sex_).add("birthday", birthday_).add("city", city_);
    }

    std::string nickname_;
    int sex_ = 1;
    std::string birthday_;
    std::string city_;
};
