#pragma once

#include "api/requests/common/ShopRequest.h"

/// Asks the second service for a shop's authorisation address.
class get_wxmp_authorizer_urlRequest final : public ShopRequest {
    std::string requestUrl() override { return secondServiceUrl("get_wxmp_authorizer_url/"); }
};
