#pragma once

#include "api/ZRBaseRequest.h"
#include "api/requests/common/Values.h"

/// A request for a whole, unfiltered list of the training catalogue.
class CatalogueListRequest : public ZRBaseRequest {
public:
    void setArgument() {}

private:
    void requestArgument(rapidjson::Document& body) override {
        Members(body).add("offset", 0).add("limit", catalogueLimit);
    }
};
