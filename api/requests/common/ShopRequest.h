#pragma once

#include "api/ZRBaseRequest.h"

/// A request that names a shop and nothing else.
class ShopRequest : public ZRBaseRequest {
public:
    void setArgument(int shopId) { shopId_ = shopId; }

private:
    void requestArgument(rapidjson::Document& body) override { Members(body).add("shop_id", shopId_); }

    int shopId_ = 0;
};
