#pragma once

#include "api/requests/common/ShopRequest.h"

/// Asks for the code that opens a shop's gate.
class get_open_gate_codeRequest final : public ShopRequest {
    std::string requestUrl() override { return apiUrl("get_open_gate_code/"); }
};
