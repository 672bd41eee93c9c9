#pragma once

#include "api/ZRBaseRequest.h"

/// Puts a package on sale or takes it off.
class dispose_productRequest final : public ZRBaseRequest {
public:
    void setArgument(int shopId, int productId, int saleStatus) {
        shopId_ = shopId;
        productId_ = productId;
        saleStatus_ = saleStatus;
    }

private:
    std::string requestUrl() override { return apiUrl("dispose_product/"); }
    void requestArgument(rapidjson::Document& body) override {
        Members(body).add("shop_id", shopId_).add("product_id", productId_).add("sale_status", saleStatus_);
    }

    int shopId_ = 0;
    int productId_ = 0;
    int saleStatus_ = 0;
};
