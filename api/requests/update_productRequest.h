/*
 * Sends changes to one package of a shop. The two ids and need_device go into the body
 * unconditionally, while the name and the two prices are each put to a test first.
 */
#pragma once

#include "api/ZRBaseRequest.h"
#include "api/requests/common/Values.h"

/// Changes the given fields of a package.
class update_productRequest final : public ZRBaseRequest {
public:
    void setArgument(int shopId, int productId, const std::string& productName, int lowUnitPrice, int highUnitPrice,
                     int needDevice) {
        shopId_ = shopId;
        productId_ = productId;
        productName_ = productName;
        lowUnitPrice_ = lowUnitPrice;
        highUnitPrice_ = highUnitPrice;
        needDevice_ = needDevice;
    }

private:
    std::string requestUrl() override { return apiUrl("update_product/"); }
    void requestArgument(rapidjson::Document& body) override {
        // Each price is compared with notGiven on its own, so one can be changed without the
        // other. To leave a price alone, pass notGiven for it.
        Members(body)
            .add("shop_id", shopId_)
            .add("product_id", productId_)
            .addIfSet("product_name", productName_)
            .addIf(lowUnitPrice_ != notGiven, "low_unit_price", lowUnitPrice_)
            .addIf(highUnitPrice_ != notGiven, "high_unit_price", highUnitPrice_)
            .add("need_device", needDevice_);
    }

    int shopId_ = 0;
    int productId_ = 0;
    std::string productName_;
    int lowUnitPrice_ = 0;
    int highUnitPrice_ = 0;
    // Sent with each request, so a caller that changes only the name must still pass the package's
    // current value.
    int needDevice_ = 1;
};
