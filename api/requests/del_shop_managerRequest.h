#pragma once

#include "api/requests/common/ShopManagerRequest.h"

/// Removes a shop manager.
class del_shop_managerRequest final : public ShopManagerRequest {
    std::string requestUrl() override { return apiUrl("del_shop_manager/"); }
};
