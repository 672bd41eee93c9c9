#pragma once

#include "api/requests/common/PlainRequest.h"

/// Lists every movement of the catalogue.
class get_all_movement_listRequest final : public PlainRequest {
    std::string requestUrl() override { return apiUrl("get_all_movement_list/"); }
};
