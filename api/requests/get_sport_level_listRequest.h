#pragma once

#include "api/requests/common/CatalogueListRequest.h"

/// Lists the sport levels.
class get_sport_level_listRequest final : public CatalogueListRequest {
    std::string requestUrl() override { return apiUrl("get_sport_level_list/"); }
};
