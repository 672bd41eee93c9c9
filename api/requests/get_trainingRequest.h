#pragma once

#include "api/requests/common/CatalogueEntryRequest.h"

/// Reads one training.
class get_trainingRequest final : public CatalogueEntryRequest {
    std::string requestUrl() override { return apiUrl("get_training/"); }
};
