#pragma once

#include "api/requests/common/PageRequest.h"

/// Lists the ways to pay.
class get_payment_type_listRequest final : public PageRequest {
    std::string requestUrl() override { return apiUrl("get_payment_type_list/"); }
};
