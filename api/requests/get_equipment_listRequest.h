#pragma once

#include "api/ZRBaseRequest.h"
#include "api/requests/common/Values.h"

/// Lists the equipment of a training and sport.
class get_equipment_listRequest final : public ZRBaseRequest {
public:
    void setArgument(int trainingId, int sportId) {
        trainingId_ = trainingId;
        sportId_ = sportId;
    }

private:
    std::string requestUrl() override { return apiUrl("get_equipment_list/"); }
    void requestArgument(rapidjson::Document& body) override {
        Members(body)
            .add("training_id", trainingId_)
            .add("sport_id", sportId_)
            .add("offset", 0)
            .add("limit", catalogueLimit);
    }

    int trainingId_ = 0;
    int sportId_ = 0;
};
