#pragma once

#include "api/ZRBaseRequest.h"

/// A request for a shop's figures in one period.
class ShopPeriodRequest : public ZRBaseRequest {
public:
    void setArgument(int shopId, const std::string& dateType, int dateValue) {
        shopId_ = shopId;
        dateType_ = dateType;
        dateValue_ = dateValue;
    }

private:
    void requestArgument(rapidjson::Document& body) override {
        Members(body).add("shop_id", shopId_).add("date_type", dateType_).add("date_value", dateValue_);
    }

    int shopId_ = 0;
    std::string dateType_;
    int dateValue_ = 0;
};
