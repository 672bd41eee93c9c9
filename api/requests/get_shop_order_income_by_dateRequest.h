#pragma once

#include "api/requests/common/StaffPeriodRequest.h"

/// Lists a period's orders.
class get_shop_order_income_by_dateRequest final : public StaffPeriodRequest {
    std::string requestUrl() override { return apiUrl("get_shop_order_income_by_date/"); }
};
