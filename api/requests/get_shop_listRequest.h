#pragma once

#include "api/ZRBaseRequest.h"
#include "api/requests/common/Values.h"

/// Lists the user's shops.
class get_shop_listRequest final : public ZRBaseRequest {
public:
    void setArgument(int withManager, int limit, int offset) {
        withManager_ = withManager;
        limit_ = limit;
        offset_ = offset;
    }

private:
    std::string requestUrl() override { return apiUrl("get_shop_list/"); }
    void requestArgument(rapidjson::Document& body) override {
        Members(body)
            .addIf(withManager_ != notGiven, "with_manager", withManager_)
            .add("offset", offset_)
            .add("limit", limit_);
    }

    int withManager_ = notGiven;
    int limit_ = 0;
    int offset_ = 0;
};
