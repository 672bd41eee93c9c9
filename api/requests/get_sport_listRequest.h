#pragma once

#include "api/ZRBaseRequest.h"
#include "api/requests/common/Values.h"

/// Lists the sports of a training.
class get_sport_listRequest final : public ZRBaseRequest {
public:
    void setArgument(int trainingId) { trainingId_ = trainingId; }

private:
    std::string requestUrl() override { return apiUrl("get_sport_list/"); }
    void requestArgument(rapidjson::Document& body) override {
        Members(body).add("training_id", trainingId_).add("offset", 0).add("limit", catalogueLimit);
    }

    int trainingId_ = 0;
};
