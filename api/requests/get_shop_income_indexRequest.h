#pragma once

#include "api/requests/common/ShopRequest.h"

/// Reads a shop's income of today, this week and this month.
class get_shop_income_indexRequest final : public ShopRequest {
    std::string requestUrl() override { return apiUrl("get_shop_income_index/"); }
};
