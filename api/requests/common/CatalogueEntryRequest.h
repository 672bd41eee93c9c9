#pragma once

#include "api/ZRBaseRequest.h"

/// A request for one entry of the training catalogue.
class CatalogueEntryRequest : public ZRBaseRequest {
public:
    void setArgument(int id) { id_ = id; }

private:
    void requestArgument(rapidjson::Document& body) override { Members(body).add("id", id_); }

    int id_ = 0;
};
