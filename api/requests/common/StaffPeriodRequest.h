#pragma once

#include "api/ZRBaseRequest.h"

/// A request for the figures of a staff member, or of the whole shop, in one period.
class StaffPeriodRequest : public ZRBaseRequest {
public:
    void setArgument(int shopId, int staffId, const std::string& dateType, int dateValue) {
        shopId_ = shopId;
        staffId_ = staffId;
        dateType_ = dateType;
        dateValue_ = dateValue;
    }

private:
    void requestArgument(rapidjson::Document& body) override {
        Members(body)
            .add("shop_id", shopId_)
            .add("staff_id", staffId_)
            .add("date_type", dateType_)
            .add("date_value", dateValue_);
    }

    int shopId_ = 0;
    int staffId_ = 0;
    std::string dateType_;
    int dateValue_ = 0;
};
