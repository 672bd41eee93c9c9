#pragma once

#include "api/requests/common/StudentTargetRequest.h"

/// Saves a member's training target.
class update_student_targetRequest final : public StudentTargetRequest {
    std::string requestUrl() override { return apiUrl("update_student_target/"); }
};
