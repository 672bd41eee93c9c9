/*
 * Adds only the start_course/ address; the rest comes from CourseRequest.
 */
#pragma once

#include "api/requests/common/CourseRequest.h"

/// Starts a class.
class start_courseRequest final : public CourseRequest {
    std::string requestUrl() override { return apiUrl("start_course/"); }
};
