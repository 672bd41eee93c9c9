#pragma once

#include "api/requests/common/MonthlyStatRequest.h"

/// Reads the income month by month.
class get_monthly_income_statRequest final : public MonthlyStatRequest {
    std::string requestUrl() override { return apiUrl("get_monthly_income_stat/"); }
};
