#pragma once

#include "api/requests/common/ShopPeriodRequest.h"

/// Reads a period's income by staff member.
class get_shop_staff_income_by_dateRequest final : public ShopPeriodRequest {
    std::string requestUrl() override { return apiUrl("get_shop_staff_income_by_date/"); }
};
