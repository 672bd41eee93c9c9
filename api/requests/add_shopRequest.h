#pragma once

#include "api/ZRBaseRequest.h"
#include "api/requests/common/ShopProfile.h"

/// Creates a shop.
class add_shopRequest final : public ZRBaseRequest {
public:
    void setArgument(const std::string& shopName, const std::string& shopShortName, const std::string& shopPhone,
                     const std::string& province, const std::string& city, const std::string& district,
                     const std::string& town, const std::string& address) {
        profile_ = {shopName, shopShortName, shopPhone, province, city, district, town, address};
    }

private:
    std::string requestUrl() override { return apiUrl("add_shop/"); }

    void requestArgument(rapidjson::Document& body) override {
        Members members(body);
        profile_.addTo(members, false);
    }

    ShopProfile profile_;
};
