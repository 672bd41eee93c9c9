/*
 * Sends the shop's id and a ShopProfile, which holds the eight texts and writes them itself.
 */
#pragma once

#include "api/ZRBaseRequest.h"
#include "api/requests/common/ShopProfile.h"

/// Changes the given fields of a shop.
class update_shopRequest final : public ZRBaseRequest {
public:
    void setArgument(int shopId, const std::string& shopName, const std::string& shopShortName,
                     const std::string& shopPhone, const std::string& province, const std::string& city,
                     const std::string& district, const std::string& town, const std::string& address) {
        shopId_ = shopId;
        // Filled by position: the order here must match the order of ShopProfile's fields, and as
        // all are texts, a mismatch would compile.
        profile_ = {shopName, shopShortName, shopPhone, province, city, district, town, address};
    }

private:
    std::string requestUrl() override { return apiUrl("update_shop/"); }

    void requestArgument(rapidjson::Document& body) override {
        Members members(body);
        // Added outside the profile, so the id is there whichever texts are given.
        members.add("shop_id", shopId_);
        profile_.addTo(members, true);
    }

    int shopId_ = 0;
    ShopProfile profile_;
};
