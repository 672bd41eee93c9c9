#pragma once

#include "api/ZRBaseRequest.h"

/// Changes the given fields of a shop.
class update_shopRequest final : public ZRBaseRequest {
public:
    void setArgument(int shopId, const std::string& shopName, const std::string& shopShortName,
                     const std::string& shopPhone, const std::string& province, const std::string& city,
                     const std::string& district, const std::string& town, const std::string& address) {
        shopId_ = shopId;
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
    std::string requestUrl() override { return apiUrl("update_shop/"); }
    void requestArgument(rapidjson::Document& body) override {
        Members(body)
            .add("shop_id", shopId_)
            .addIfSet("shop_name", shopName_)
            .addIfSet("shop_short_name", shopShortName_)
            .addIfSet("shop_phone", shopPhone_)
            .addIfSet("province", province_)
            .addIfSet("city", city_)
            .addIfSet("district", district_)
            .addIfSet("town", town_)
            .addIfSet("address", address_);
    }

    int shopId_ = 0;
    std::string shopName_;
    std::string shopShortName_;
    std::string shopPhone_;
    std::string province_;
    std::string city_;
    std::string district_;
    std::string town_;
    std::string address_;
};
