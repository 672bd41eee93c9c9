#pragma once

#include <string>

#include "api/Members.h"

/// The name, phone and address of a shop, which the requests that create and change a shop send in this order.
struct ShopProfile {
    std::string shopName;
    std::string shopShortName;
    std::string shopPhone;
    std::string province;
    std::string city;
    std::string district;
    std::string town;
    std::string address;

    /// With `onlyGiven` an empty text is left out, so that the server keeps what it has.
    void addTo(Members& members, bool onlyGiven) const {
        const auto text = [&](const char* name, const std::string& value) {
            members.addIf(!onlyGiven || !value.empty(), name, value);
        };
        text("shop_name", shopName);
        text("shop_short_name", shopShortName);
        text("shop_phone", shopPhone);
        text("province", province);
        text("city", city);
        text("district", district);
        text("town", town);
        text("address", address);
    }
};
