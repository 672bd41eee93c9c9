#pragma once

#include "api/ZRBaseRequest.h"

/// A request for the month-by-month figures of a coach or a shop.
class MonthlyStatRequest : public ZRBaseRequest {
public:
    void setArgument(int shopId, int staffId, int limit, int offset) {
        shopId_ = shopId;
        staffId_ = staffId;
        limit_ = limit;
        offset_ = offset;
    }

private:
    void requestArgument(rapidjson::Document& body) override {
        Members(body).add("shop_id", shopId_).add("staff_id", staffId_).add("limit", limit_).add("offset", offset_);
    }

    int shopId_ = 0;
    int staffId_ = 0;
    int limit_ = 0;
    int offset_ = 0;
};
