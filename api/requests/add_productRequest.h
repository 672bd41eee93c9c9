#pragma once

#include "api/ZRBaseRequest.h"

/// Creates a package.
class add_productRequest final : public ZRBaseRequest {
public:
    void setArgument(int shopId, const std::string& productName, int courseTypeId, int lowUnitPrice, int highUnitPrice,
                     int needDevice) {
        shopId_ = shopId;
        productName_ = productName;
        courseTypeId_ = courseTypeId;
        lowUnitPrice_ = lowUnitPrice;
        highUnitPrice_ = highUnitPrice;
        needDevice_ = needDevice;
    }

private:
    std::string requestUrl() override { return apiUrl("add_product/"); }
    void requestArgument(rapidjson::Document& body) override {
        Members(body)
            .add("shop_id", shopId_)
            .add("product_name", productName_)
            .add("course_type_id", courseTypeId_)
            .add("low_unit_price", lowUnitPrice_)
            .add("high_unit_price", highUnitPrice_)
            .add("need_device", needDevice_);
    }

    int shopId_ = 0;
    std::string productName_;
    int courseTypeId_ = 0;
    int lowUnitPrice_ = 0;
    int highUnitPrice_ = 0;
    int needDevice_ = 1;
};
