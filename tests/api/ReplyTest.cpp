// What the delegate hears of each kind of reply.

#include <gmock/gmock.h>

#include "base/net/ReplyLimits.h"
#include "tests/api/ApiTest.h"

namespace {

using testing::ElementsAre;
using Events = std::vector<std::string>;

// Each test starts from the base fixture's set-up with a user already signed in.
class Replies : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        signIn();
    }
};

// What cannot be read as expected comes through as empty text: the numeric msg 7 is heard as "". A
// null data is heard as "null", while a missing one is empty. With code 1101 the callback gets the
// code and msg, but not the data that came along.
TEST_F(Replies, ReachTheCallbackAndThenTheFilterWhenTheyAreReadable) {
    const std::pair<const char*, Events> cases[] = {
        {R"("body":"{\"code\": 0, \"msg\": \"ok\", \"data\": {\"id\": [5, 1.50]}}")",
         {R"(reply 22 0 |ok|{"id":[5,1.5]})", "filter 22 0 ok"}},
        {R"("body":"{\"code\":0,\"msg\":7,\"data\":\"abc\"}")", {R"(reply 22 0 ||"abc")", "filter 22 0 "}},
        {R"("body":"{\"code\":0,\"data\":null}")", {"reply 22 0 ||null", "filter 22 0 "}},
        {R"("body":"{\"code\":0}")", {"reply 22 0 ||", "filter 22 0 "}},
        {R"("code":1101,"msg":"x","data":{"id":5})", {"reply 22 1101 |x|", "filter 22 1101 x"}},
    };
    // The pair is copied, not bound by reference, because the cases are const and the expected
    // events are added to below.
    for (auto [answer, expected] : cases) {
        server.answer("del_course/", answer);
        zr.del_course(7, callback, &screen, true);
        expected.insert(expected.begin(), {"show 22", "hide 22"});
        EXPECT_EQ(events(), expected) << answer;
    }
}

// A code must be a whole number: "0" in quotes and 0.5 are both turned down, as are an array and a
// text cut short.
TEST_F(Replies, ThatAreNoEnvelopeAreToldAsAFailedTransferWhenABoxShows) {
    const char* answers[] = {
        R"("body":"")",    R"("body":"<html></html>")",    R"("body":"{\"code\":0,\"da")",
        R"("body":"[0]")", R"("body":"{\"code\":\"0\"}")", R"("body":"{\"code\":0.5}")",
    };
    for (const char* answer : answers) {
        // One answer serves the three requests below. The second deletion shows no box, so it adds
        // no event and only 22 and 55 are heard.
        server.answer("*", std::string(R"("times":3,)") + answer);
        zr.del_course(7, callback, &screen, true);
        zr.del_course(7, callback, &screen, false);
        // The shop-loading screen gives up by its own clock.
        zr.get_shop_list(-1, 0, 0, callback, &screen, true);
        Events heard = events();
        std::erase_if(heard, [](const std::string& event) { return event.starts_with("show"); });
        EXPECT_THAT(heard, ElementsAre("failed 22", "failed 55")) << answer;
    }
}

TEST_F(Replies, SkipWhatWasNotAskedFor) {
    server.answer("*", R"("times":null,"code":0,"msg":"ok","data":{"id":5})");
    zr.del_course(7, nullptr, &screen, false);
    // This reply carries data as well, yet the callback hears an empty text for it.
    zr.add_movement(1, "a", "个", 1, 1, 1, "kg", 1, 1, 1, callback, &screen, false);
    zr.del_course(7, callback, nullptr, false);
    EXPECT_THAT(events(), ElementsAre("filter 22 0 ok", "reply 61 0 |ok|", "filter 61 0 ok"));

    // Without a delegate nothing is heard, but the request still goes out, as the count below
    // checks.
    zr.setZRDelegate(nullptr);
    zr.start_course(7, callback, &screen, true);
    EXPECT_THAT(events(), ElementsAre());
    EXPECT_EQ(server.requests("start_course/").root().size(), 1u);
}

// A status of 500 is silent without a box, whereas a dropped connection is told either way. The
// shop list's callback also hears 102400 before the failure; the deletion's does not.
TEST_F(Replies, AFailedTransferIsToldWhenABoxShowsOrNoStatusCame) {
    struct Case {
        const char* answer;
        bool show;
        Events expected;
    };
    const Case cases[] = {
        {R"("status":500)", true, {"failed 22", "reply 55 102400 ||", "failed 55"}},
        {R"("status":500)", false, {}},
        {R"("drop":true)", false, {"failed 22", "reply 55 102400 ||", "failed 55"}},
    };
    for (const auto& [answer, show, expected] : cases) {
        server.answer("*", std::string(R"("times":2,)") + answer);
        zr.del_course(7, callback, &screen, show);
        zr.get_shop_list(-1, 0, 0, callback, &screen, show);
        Events heard = events();
        std::erase_if(heard, [](const std::string& event) { return event.starts_with("show"); });
        EXPECT_EQ(heard, expected) << answer;
    }
}

// Joins the parts with commas, so "0" three times gives "0,0,0", and zero times gives an empty
// text.
std::string repeated(std::string_view part, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text.append(i ? "," : "").append(part);
    return text;
}

TEST_F(Replies, PastTheLimitsOfTheirKindAreRefusedAsAFailedTransferAndLogged) {
    // The course deletion's reply is a record's.
    const json::Limits& limits = replies::record.json;
    // The envelope's own object is one level, so depth - 1 arrays inside it just reach the limit.
    // One more pair of brackets passes it.
    const std::string nested = std::string(limits.depth - 1, '[') + std::string(limits.depth - 1, ']');
    // A null cause marks data that must be accepted. The last case keeps each array under the
    // element limit, but its 8 times 9000 zeros pass 65536 values in total.
    const struct {
        std::string data;
        const char* cause;
    } cases[] = {
        {"[" + repeated("0", limits.elements) + "]", nullptr},
        {"[" + repeated("0", limits.elements + 1) + "]", "an array of more than 10000 elements"},
        {nested, nullptr},
        {"[" + nested + "]", "more than 16 levels deep"},
        {"[" + repeated("[" + repeated("0", 9000) + "]", 8) + "]", "more than 65536 values"},
    };
    for (const auto& [data, cause] : cases) {
        server.answer("del_course/", R"("body":"{\"code\":0,\"data\":)" + data + R"(}")");
        // Capturing starts before the request and ends after the events are gathered, so what is
        // logged in between is seen. It must end in each round, as only one capture may run at a
        // time.
        testing::internal::CaptureStderr();
        zr.del_course(7, callback, &screen, true);
        const Events heard = events();
        const std::string log = testing::internal::GetCapturedStderr();
        if (cause) {
            EXPECT_THAT(heard, ElementsAre("show 22", "failed 22")) << cause;
            EXPECT_THAT(log,
                        testing::HasSubstr("del_course/ failed: the reply passes the limit: " + std::string(cause)));
        } else {
            // Stops the test before heard[2] is read from a shorter list. The message is cut to 40
            // characters, since the data can run to thousands.
            ASSERT_EQ(heard.size(), 4u) << data.substr(0, 40);
            // The 13 characters are exactly "reply 22 0 ||", which leaves the long data out of the
            // comparison.
            EXPECT_EQ(heard[2].substr(0, 13), "reply 22 0 ||");
            EXPECT_THAT(log, testing::Not(testing::HasSubstr("del_course/")));
        }
    }
}

TEST_F(Replies, AreDroppedForARequesterThatLeftEvenIfItsAddressAsksAgain) {
    const std::function<void()> waysToLeave[] = {
        [&] { zr.deleteZRRef(&screen); },
        [&] { zr.deleteAllZRRef(); },
        [&] { zr.initSDK(); },
    };
    server.answer("*", R"("times":null,"code":0)");
    for (const auto& leave : waysToLeave) {
        server.control("forget");
        // The deletion's reply is held back until the same screen address has asked again, so
        // matching on the address alone would wrongly deliver it.
        server.answer("del_course/", R"("code":0,"hold":true)");
        zr.del_course(7, callback, &screen, false);
        server.requests("del_course/", 1);

        leave();
        zr.start_course(7, callback, &screen, false);
        server.control("release", R"("path":"del_course/")");
        EXPECT_THAT(events(), ElementsAre("reply 54 0 ||", "filter 54 0 "));
    }
}

}  // namespace
