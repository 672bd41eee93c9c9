#pragma once

#include "api/requests/common/PageRequest.h"

/// Lists the course types.
class get_course_type_listRequest final : public PageRequest {
    std::string requestUrl() override { return apiUrl("get_course_type_list/"); }
};
