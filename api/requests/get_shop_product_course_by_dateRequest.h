#pragma once

#include "api/requests/common/StaffPeriodRequest.h"

/// Reads a period's lessons by package.
class get_shop_product_course_by_dateRequest final : public StaffPeriodRequest {
    std::string requestUrl() override { return apiUrl("get_shop_product_course_by_date/"); }
};
