#pragma once

#include "api/ZRBaseRequest.h"
#include "api/requests/common/Values.h"

/// Lists a shop's packages for a sale.
class get_shop_product_listRequest final : public ZRBaseRequest {
public:
    void setArgument(int shopId, int targetId, int productTypeId, int courseTypeId, int saleStatus, int limit,
                     int offset) {
        shopId_ = shopId;
        targetId_ = targetId;
        productTypeId_ = productTypeId;
        courseTypeId_ = courseTypeId;
        saleStatus_ = saleStatus;
        limit_ = limit;
        offset_ = offset;
    }

private:
    std::string requestUrl() override { return apiUrl("get_product_list/"); }
    void requestArgument(rapidjson::Document& body) override {
        Members(body)
            .add("shop_id", shopId_)
            .add("target_id", targetId_)
            .addIf(saleStatus_ != notGiven, "sale_status", saleStatus_)
            .add("product_type_id", productTypeId_)
            .add("course_type_id", courseTypeId_)
            .add("limit", limit_)
            .add("offset", offset_);
    }

    int shopId_ = 0;
    int targetId_ = 0;
    int productTypeId_ = 0;
    int courseTypeId_ = 0;
    int saleStatus_ = notGiven;
    int limit_ = 0;
    int offset_ = 0;
};
