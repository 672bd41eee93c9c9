#pragma once

#include "api/ZRBaseRequest.h"

/// Adds a custom movement to the catalogue.
class add_movementRequest final : public ZRBaseRequest {
public:
    void setArgument(int trainingId, const std::string& movementName, const std::string& unit, int defaultValue,
                     int max, int interval, const std::string& weightUnit, float defaultWeight, float maxWeight,
                     float weightInterval) {
        trainingId_ = trainingId;
        movementName_ = movementName;
        unit_ = unit;
        defaultValue_ = defaultValue;
        max_ = max;
        interval_ = interval;
        weightUnit_ = weightUnit;
        defaultWeight_ = defaultWeight;
        maxWeight_ = maxWeight;
        weightInterval_ = weightInterval;
    }

private:
    std::string requestUrl() override { return apiUrl("add_movement/"); }
    void requestArgument(rapidjson::Document& body) override {
        Members(body)
            .add("training_id", trainingId_)
            .add("movement_name", movementName_)
            .add("unit", unit_)
            .add("default", defaultValue_)
            .add("max", max_)
            .add("interval", interval_)
            .add("weight_unit", weightUnit_)
            .add("default_weight", defaultWeight_)
            .add("max_weight", maxWeight_)
            .add("weight_interval", weightInterval_);
    }

    int trainingId_ = 0;
    std::string movementName_;
    std::string unit_;
    int defaultValue_ = 0;
    int max_ = 0;
    int interval_ = 0;
    std::string weightUnit_;
    float defaultWeight_ = 0;
    float maxWeight_ = 0;
    float weightInterval_ = 0;
};
