#pragma once

#include "api/requests/common/CatalogueEntryRequest.h"

/// Reads one movement.
class get_movementRequest final : public CatalogueEntryRequest {
    std::string requestUrl() override { return apiUrl("get_movement/"); }
};
