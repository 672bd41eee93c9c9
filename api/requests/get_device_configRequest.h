#pragma once

#include "api/ZRBaseRequest.h"

/// Reads the settings of a heart-rate device.
class get_device_configRequest final : public ZRBaseRequest {
public:
    void setArgument(int shopId, const std::string& deviceId) {
        shopId_ = shopId;
        deviceId_ = deviceId;
    }

private:
    std::string requestUrl() override { return apiUrl("get_device_config/"); }
    void requestArgument(rapidjson::Document& body) override {
        Members(body).add("shop_id", shopId_).add("device_id", deviceId_);
    }

    int shopId_ = 0;
    std::string deviceId_;
};
