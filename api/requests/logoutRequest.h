#pragma once

#include "api/requests/common/PlainRequest.h"

/// Tells the server that the user signs out.
class logoutRequest final : public PlainRequest {
    std::string requestUrl() override { return apiUrl("logout/"); }
};
