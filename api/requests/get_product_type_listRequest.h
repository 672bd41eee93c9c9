#pragma once

#include "api/requests/common/PageRequest.h"

/// Lists the product types, which the server keeps as target types.
class get_product_type_listRequest final : public PageRequest {
    std::string requestUrl() override { return apiUrl("get_target_type_list/"); }
};
