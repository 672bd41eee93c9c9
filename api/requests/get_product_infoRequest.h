#pragma once

#include "api/ZRBaseRequest.h"

/// Reads one package.
class get_product_infoRequest final : public ZRBaseRequest {
public:
    void setArgument(int shopId, int productId, int withStatistic) {
        shopId_ = shopId;
        productId_ = productId;
        withStatistic_ = withStatistic;
    }

private:
    std::string requestUrl() override { return apiUrl("get_product_info/"); }
    void requestArgument(rapidjson::Document& body) override {
        Members(body).add("shop_id", shopId_).add("product_id", productId_).add("with_statistic", withStatistic_);
    }

    int shopId_ = 0;
    int productId_ = 0;
    int withStatistic_ = 0;
};
