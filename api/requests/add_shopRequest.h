#pragma once

#include "api/ZRBaseRequest.h"

/// Creates a shop.
class add_shopRequest final : public ZRBaseRequest {
public:
    void setArgument(const std::string& shopName, const std::string& shopShortName, const std::string& shopPhone,
                     const std::string& province, const std::string& city, const std::string& district,
                     const std::string& town, const std::string& address) {
        shopName_ = shopName;
        shopShortName_ = shopShortName;
        shopPhone_ = shopPhone;
        province_ = province;
        city_ = city;
        district_ = district;
        town_ = town;
        address_ = address;
    }

private:
    std::string requestUrl() override { return apiUrl("add_shop/"); }
    void requestArgument(rapidjson::Document& body) override {
        Members(body)
            .add("shop_name", shopName_)
            .add("shop_short_name", shopShortName_)
            .add("shop_phone", shopPhone_)
            .add("province", province_)
            .add("city", city_)
            .add("district", district_)
            .add("town", town_)
            .add("address", address_);
    }

    std::string shopName_;
    std::string shopShortName_;
    std::string shopPhone_;
    std::string province_;
    std::string city_;
    std::string district_;
    std::string town_;
    std::string address_;
};
