#pragma once

#include "api/requests/common/StaffPeriodRequest.h"

/// Reads a period's income by package.
class get_shop_product_income_by_dateRequest final : public StaffPeriodRequest {
    std::string requestUrl() override { return apiUrl("get_shop_product_income_by_date/"); }
};
