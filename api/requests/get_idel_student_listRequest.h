#pragma once

#include "api/requests/common/PageRequest.h"

/// Lists the idle members.
class get_idel_student_listRequest final : public PageRequest {
    std::string requestUrl() override { return apiUrl("get_idel_student_list/"); }
};
