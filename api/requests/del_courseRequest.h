#pragma once

#include "api/requests/common/CourseRequest.h"

/// Deletes a course.
class del_courseRequest final : public CourseRequest {
    std::string requestUrl() override { return apiUrl("del_course/"); }
};
