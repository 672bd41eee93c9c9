#pragma once

#include <memory>

#include "api/ZRTypes.h"

/// Tells whether a request that must not be sent twice is still under way. A flag would not do: a request that fails
/// in transport never calls back. It does let go of its callback, and that is what is watched here.
class PendingRequest {
public:
    bool isPending() const { return !token_.expired(); }

    ApiCompletionCallback track(ApiCompletionCallback callback) {
        const auto token = std::make_shared<ApiCompletionCallback>(std::move(callback));
        token_ = token;
        return [token](auto&&... reply) { (*token)(reply...); };
    }

private:
    std::weak_ptr<void> token_;
};
