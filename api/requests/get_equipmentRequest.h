#pragma once

#include "api/requests/common/CatalogueEntryRequest.h"

/// Reads one piece of equipment.
class get_equipmentRequest final : public CatalogueEntryRequest {
    std::string requestUrl() override { return apiUrl("get_equipment/"); }
};
