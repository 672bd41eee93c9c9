#pragma once

#include "api/requests/common/PageRequest.h"

/// Lists the kinds of training target.
class get_target_type_listRequest final : public PageRequest {
    std::string requestUrl() override { return apiUrl("get_target_type_list/"); }
};
