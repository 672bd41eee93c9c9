#pragma once

#include "api/ZRBaseRequest.h"

/// Deletes a package.
class del_productRequest final : public ZRBaseRequest {
public:
    void setArgument(int shopId, int productId) {
        shopId_ = shopId;
        productId_ = productId;
    }

private:
    std::string requestUrl() override { return apiUrl("del_product/"); }
    void requestArgument(rapidjson::Document& body) override {
        Members(body).add("shop_id", shopId_).add("product_id", productId_);
    }

    int shopId_ = 0;
    int productId_ = 0;
};
