// What a request's reader reads on the network thread, and when the main thread takes it in.

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "api/ZRCallbacks.h"
#include "tests/api/ApiTest.h"

namespace {

using testing::ElementsAre;
using Events = std::vector<std::string>;

/// Long enough for any machine, however busy: a test that waits this long has failed.
constexpr auto givingUp = std::chrono::seconds(120);

/// A flag that one thread raises and another waits for.
class Flag {
public:
    void raise() {
        std::lock_guard lock(mutex_);
        raised_ = true;
        changed_.notify_all();
    }
    /// False when it was not raised in time.
    bool wait() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, givingUp, [this] { return raised_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool raised_ = false;
};

class Readers : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        signIn();
    }

    /// A callback whose reader reads the data's text, after `beforeReading`, and notes the thread that it ran on. The
    /// callback notes what it was handed.
    ApiCompletionCallback reading(std::function<void()> beforeReading = [] {}) {
        ApiCompletionCallback reads = [this](ZRAction, ZRError error, auto&, const json::Shared& data) {
            const auto* read = static_cast<const std::string*>(data.reading());
            taken.push_back(std::to_string(error) + " " + (read ? *read : "nothing read"));
        };
        reads.reader = [this, beforeReading](json::View data) {
            readOn = std::this_thread::get_id();
            beforeReading();
            ++reads_;
            return std::make_shared<std::string>(data.text());
        };
        return reads;
    }

    int readCount() const { return reads_; }

    std::vector<std::string> taken;
    std::atomic<std::thread::id> readOn;

private:
    std::atomic<int> reads_ = 0;
};

TEST_F(Readers, ReadOnTheNetworkThreadBeforeTheBoxGoesAndTheCallbackTakesWhatTheyRead) {
    server.answer("del_course/", R"("code":0,"msg":"ok","data":{"id":[5]})");
    bool readBeforeTheBoxWent = false;
    onHide = [&] { readBeforeTheBoxWent = readCount() == 1; };
    zr.del_course(7, reading(), &screen, true);
    // The callback gets the data too; the events are those of any reply.
    EXPECT_THAT(events(), ElementsAre("show 22", "hide 22", "filter 22 0 ok"));
    EXPECT_THAT(taken, ElementsAre(R"(0 {"id":[5]})"));
    EXPECT_NE(readOn.load(), std::this_thread::get_id());
    EXPECT_TRUE(readBeforeTheBoxWent);
}

TEST_F(Readers, LeaveAReplyThatIsNoSuccessUnread) {
    const std::pair<const char*, Events> cases[] = {
        {R"("code":1101,"msg":"x","data":[1])", {"1101 nothing read"}},
        {R"("body":"<html></html>")", {}},
        {R"("status":500)", {}},
        {R"("body":"{\"code\":0,\"data\":[[[[[[[[[[[[[[[[[[0]]]]]]]]]]]]]]]]]]}")", {}},
    };
    for (const auto& [answer, expected] : cases) {
        server.answer("del_course/", answer);
        zr.del_course(7, reading(), &screen, false);
        events();
        EXPECT_EQ(std::exchange(taken, {}), expected) << answer;
    }
    EXPECT_EQ(readCount(), 0);
}

// Were the reader run on the main thread, it would wait for itself.
TEST_F(Readers, LeaveTheMainThreadRunningWhileTheyRead) {
    server.answer("del_course/", R"("code":0,"data":[1,2,3])");
    Flag mainThreadRan;
    bool ranBeforeTheReply = false;
    zr.del_course(7, reading([&] {
                      engine::Stage::get().post([&] {
                          ranBeforeTheReply = taken.empty();
                          mainThreadRan.raise();
                      });
                      EXPECT_TRUE(mainThreadRan.wait());
                  }),
                  &screen, false);

    const auto deadline = std::chrono::steady_clock::now() + givingUp;
    while (taken.empty() && std::chrono::steady_clock::now() < deadline) engine::Stage::get().runQueuedFunctions();
    EXPECT_THAT(taken, ElementsAre("0 [1,2,3]"));
    EXPECT_TRUE(ranBeforeTheReply);
}

TEST_F(Readers, HandOverNothingWhenTheRequesterLeftOrTheUserSignedOutMeanwhile) {
    const std::function<void()> waysToLeave[] = {
        [&] { zr.deleteZRRef(&screen); },
        [&] { zr.deleteAllZRRef(); },
        [&] { zr.initSDK(); },
    };
    server.answer("*", R"("times":null,"code":0,"data":[1])");
    for (const auto& leave : waysToLeave) {
        server.control("forget");
        Flag started;
        Flag left;
        zr.del_course(7, reading([&] {
                          started.raise();
                          EXPECT_TRUE(left.wait());
                      }),
                      &screen, false);
        ASSERT_TRUE(started.wait());
        leave();
        left.raise();
        // The reply that comes after is handed over as usual.
        zr.start_course(7, callback, &screen, false);
        EXPECT_THAT(events(), ElementsAre("reply 54 0 ||[1]", "filter 54 0 "));
        EXPECT_THAT(std::exchange(taken, {}), ElementsAre());
        EXPECT_EQ(ZRCallbacks::waiting(), 0u);
    }
}

// Each reply is read whole before the next one's transfer starts, so the latest reply of a list is taken in last,
// even when an earlier one takes long to read.
TEST_F(Readers, HandOverTheRepliesOfOneListInTheOrderTheyCame) {
    server.answer("del_course/", R"("code":0,"data":"older")");
    server.answer("del_course/", R"("code":0,"data":"newer")");
    Flag newerSent;
    zr.del_course(7, reading([&] { EXPECT_TRUE(newerSent.wait()); }), &screen, false);
    zr.del_course(7, reading(), &screen, false);
    newerSent.raise();
    events();
    EXPECT_THAT(taken, ElementsAre(R"(0 "older")", R"(0 "newer")"));
}

}  // namespace
