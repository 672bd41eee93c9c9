#pragma once

#include "api/requests/common/StudentTargetRequest.h"

/// Asks what score a training target would get.
class get_target_scoreRequest final : public StudentTargetRequest {
    std::string requestUrl() override { return apiUrl("get_target_score/"); }
};
