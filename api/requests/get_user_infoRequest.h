#pragma once

#include "api/requests/common/PlainRequest.h"

/// Reads the user's profile.
class get_user_infoRequest final : public PlainRequest {
    std::string requestUrl() override { return apiUrl("get_user_info/"); }
};
