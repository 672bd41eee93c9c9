#pragma once

#include "api/ZRBaseRequest.h"

/// A request with no members of its own.
class PlainRequest : public ZRBaseRequest {
public:
    void setArgument() {}

private:
    void requestArgument(rapidjson::Document&) override {}
};
