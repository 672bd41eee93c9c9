#pragma once

#include "api/ZRBaseRequest.h"

/// The URL of an endpoint that has one path for members and one for staff; empty for an unknown role.
inline std::string roleUrl(RoleType role, const char* studentPath, const char* staffPath) {
    switch (role) {
        case RoleType_student:
        case RoleType_coachStudent: return ZRBaseRequest::apiUrl(studentPath);
        case RoleType_staff: return ZRBaseRequest::apiUrl(staffPath);
    }
    return {};
}
