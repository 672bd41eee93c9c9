#pragma once

#include "api/requests/common/CatalogueEntryRequest.h"

/// Reads one sport.
class get_sportRequest final : public CatalogueEntryRequest {
    std::string requestUrl() override { return apiUrl("get_sport/"); }
};
