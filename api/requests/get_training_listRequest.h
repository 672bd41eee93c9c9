#pragma once

#include "api/requests/common/CatalogueListRequest.h"

/// Lists the trainings.
class get_training_listRequest final : public CatalogueListRequest {
    std::string requestUrl() override { return apiUrl("get_training_list/"); }
};
