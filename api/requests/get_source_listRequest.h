#pragma once

#include "api/requests/common/PageRequest.h"

/// Lists the channels through which members come.
class get_source_listRequest final : public PageRequest {
    std::string requestUrl() override { return apiUrl("get_source_list/"); }
};
