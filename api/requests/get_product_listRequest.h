#pragma once

#include "api/ZRBaseRequest.h"

/// Lists a shop's packages for managing them.
class get_product_listRequest final : public ZRBaseRequest {
public:
    void setArgument(int shopId, int saleStatus, int courseTypeId, int limit, int offset) {
        shopId_ = shopId;
        saleStatus_ = saleStatus;
        courseTypeId_ = courseTypeId;
        limit_ = limit;
        offset_ = offset;
    }

private:
    std::string requestUrl() override { return apiUrl("get_product_list/"); }
    void requestArgument(rapidjson::Document& body) override {
        Members(body)
            .add("shop_id", shopId_)
            .add("sale_status", saleStatus_)
            .add("course_type_id", courseTypeId_)
            .add("limit", limit_)
            .add("offset", offset_);
    }

    int shopId_ = 0;
    int saleStatus_ = 0;
    int courseTypeId_ = 0;
    int limit_ = 0;
    int offset_ = 0;
};
