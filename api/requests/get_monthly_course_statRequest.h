#pragma once

#include "api/requests/common/MonthlyStatRequest.h"

/// Reads the lessons given month by month.
class get_monthly_course_statRequest final : public MonthlyStatRequest {
    std::string requestUrl() override { return apiUrl("get_monthly_course_stat/"); }
};
