// Where the completion callbacks of requests live and die.

#include <gtest/gtest.h>

#include <chrono>

#include "api/ZRCallbacks.h"
#include "platform/engine/Ref.h"
#include "tests/api/ApiTest.h"

namespace {

/// Counted as the nodes are: by the main thread alone.
struct Held : engine::Ref {};

class Callbacks : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        signIn();
        server.answer("*", R"("times":null,"code":0)");
    }
};

// Under ThreadSanitizer a count that the worker touches too is a race. The main thread uses the held object all the
// while, as a screen would, and half the callbacks are let go unrun, as for a requester that has gone.
TEST_F(Callbacks, AreCopiedRunAndDestroyedOnTheMainThreadAlone) {
    const engine::RefPtr<Held> held = engine::make<Held>();
    engine::drainReleasePool();
    constexpr int requests = 64;
    int ran = 0;
    for (int i = 0; i < requests; ++i) {
        zr.del_course(
            7, [held, &ran](auto&&...) { ++ran; }, i % 2 ? &screen : nullptr, false);
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (ran < requests / 2 && std::chrono::steady_clock::now() < deadline) {
        engine::Stage::get().runQueuedFunctions();
        const engine::RefPtr<Held> use = held;
    }
    events();
    EXPECT_EQ(ran, requests / 2);
    EXPECT_EQ(held->referenceCount(), 1);
    EXPECT_EQ(ZRCallbacks::waiting(), 0u);
}

}  // namespace
