#pragma once

#include "api/ZRBaseRequest.h"

/// Lists all movements that match the given filters.
class get_movement_listRequest final : public ZRBaseRequest {
public:
    void setArgument(int trainingId, int sportId, int equipmentId) {
        trainingId_ = trainingId;
        sportId_ = sportId;
        equipmentId_ = equipmentId;
    }

private:
    std::string requestUrl() override { return apiUrl("get_movement_list/"); }
    void requestArgument(rapidjson::Document& body) override {
        Members(body)
            .addIfSet("training_id", trainingId_)
            .addIfSet("sport_id", sportId_)
            .addIfSet("equipment_id", equipmentId_)
            .add("offset", 0)
            .add("limit", 0);
    }

    int trainingId_ = 0;
    int sportId_ = 0;
    int equipmentId_ = 0;
};
