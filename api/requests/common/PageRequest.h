#pragma once

#include "api/ZRBaseRequest.h"

/// A request for one page of a list that is the same in every shop.
class PageRequest : public ZRBaseRequest {
public:
    void setArgument(int limit, int offset) {
        limit_ = limit;
        offset_ = offset;
    }

private:
    void requestArgument(rapidjson::Document& body) override {
        Members(body).add("limit", limit_).add("offset", offset_);
    }

    int limit_ = 0;
    int offset_ = 0;
};
