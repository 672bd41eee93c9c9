/*
 * Sends a partial change of the user's own profile. The body holds no user or shop id.
 */
#pragma once

#include "api/ZRBaseRequest.h"

/// Changes the given fields of the user's profile.
class update_userRequest final : public ZRBaseRequest {
public:
    void setArgument(const std::string& nickname, int sex, const std::string& birthday) {
        nickname_ = nickname;
        sex_ = sex;
        birthday_ = birthday;
    }

private:
    std::string requestUrl() override { return apiUrl("update_user/"); }
    void requestArgument(rapidjson::Document& body) override {
        // Each value is tested by itself, so a call may change just one of the three.
        Members(body).addIfSet("nickname", nickname_).addIfSet("sex", sex_).addIfSet("birthday", birthday_);
    }

    std::string nickname_;
    int sex_ = 0;
    std::string birthday_;
};
