#pragma once

#include "api/ZRBaseRequest.h"

/// Lists a shop's coaches and sellers.
class get_shop_staff_listRequest final : public ZRBaseRequest {
public:
    void setArgument(int shopId, int limit, int offset) {
        shopId_ = shopId;
        limit_ = limit;
        offset_ = offset;
    }

private:
    std::string requestUrl() override { return apiUrl("get_shop_staff_list/"); }
    void requestArgument(rapidjson::Document& body) override {
        Members(body).add("shop_id", shopId_).add("limit", limit_).add("offset", offset_);
    }

    int shopId_ = 0;
    int limit_ = 0;
    int offset_ = 0;
};
