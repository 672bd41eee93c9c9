#pragma once

#include "api/ZRBaseRequest.h"

/// A request about one manager of a shop.
class ShopManagerRequest : public ZRBaseRequest {
public:
    void setArgument(int shopId, int staffId) {
        shopId_ = shopId;
        staffId_ = staffId;
    }

private:
    void requestArgument(rapidjson::Document& body) override {
        Members(body).add("shop_id", shopId_).add("staff_id", staffId_);
    }

    int shopId_ = 0;
    int staffId_ = 0;
};
