#pragma once

#include "api/requests/common/ShopManagerRequest.h"

/// Appoints a shop manager.
class add_shop_managerRequest final : public ShopManagerRequest {
    std::string requestUrl() override { return apiUrl("add_shop_manager/"); }
};
