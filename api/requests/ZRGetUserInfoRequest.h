#pragma once

#include "api/requests/common/PlainRequest.h"

/// Reads the user's profile from the older account service.
class ZRGetUserInfoRequest final : public PlainRequest {
    std::string requestUrl() override { return apiUrl("getPersonInfo.do"); }
};
