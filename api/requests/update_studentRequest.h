/*
 * Sends a partial change of a member's profile to update_student/. In contrast to
 * update_staffRequest, the values pass through addIfSet, so a caller need not know those it does
 * not change.
 */
#pragma once

#include "api/ZRBaseRequest.h"

/// Changes the given fields of a member's profile.
class update_studentRequest final : public ZRBaseRequest {
public:
    void setArgument(int shopId, int studentId, const std::string& nickname, int sex, const std::string& birthday,
                     int sourceId, const std::string& registerTime) {
        shopId_ = shopId;
        studentId_ = studentId;
        nickname_ = nickname;
        sex_ = sex;
        birthday_ = birthday;
        sourceId_ = sourceId;
        registerTime_ = registerTime;
    }

private:
    std::string requestUrl() override { return apiUrl("update_student/"); }
    void requestArgument(rapidjson::Document& body) override {
        // shop_id is the one member added without a test.
        Members(body)
            .addIfSet("nickname", nickname_)
            .addIfSet("student_id", studentId_)
            .addIfSet("birthday", birthday_)
            .addIfSet("source_id", sourceId_)
            .add("shop_id", shopId_)
            .addIfSet("sex", sex_)
            .addIfSet("register_time", registerTime_);
    }

    int shopId_ = 0;
    int studentId_ = 0;
    std::string nickname_;
    // The numbers start at 0 and the texts empty, which is also how a caller marks a value it does
    // not give.
    int sex_ = 0;
    std::string birthday_;
    int sourceId_ = 0;
    std::string registerTime_;
};
