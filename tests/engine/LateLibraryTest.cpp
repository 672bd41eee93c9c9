/*
 * Checks that functions are found by name in a library loaded at run time, and that a missing
 * library or function leaves the caller something it can still call and a message on stderr. The
 * first test uses the C library beside a name that does not exist, and the second goes through the
 * table that takes libcurl's place.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/Curl.h"
#include "platform/engine/LateLibrary.h"

namespace engine {
namespace {

using testing::AllOf;
using testing::HasSubstr;

// Has the signature of `strlen` but returns 0, so a call with "four" tells whether the pointer was
// replaced.
std::size_t none(const char*) {
    return 0;
}

TEST(LateLibraryTest, TakesTheFunctionsThatItHasAndLeavesTheOthersAsTheyWere) {
    testing::internal::CaptureStderr();
    const LateLibrary c("libc.so.6", "libc6");
    const LateLibrary missing("libvantor-missing.so.1", "vantor-missing");
    auto* length = none;
    EXPECT_TRUE(c.take(length, "strlen"));
    EXPECT_EQ(length("four"), 4u);

    auto* kept = none;
    EXPECT_FALSE(c.take(kept, "vantor_no_such_function"));
    EXPECT_FALSE(missing.take(kept, "strlen"));
    // After both failures the pointer still holds the function it started with, so it can be
    // called without a check.
    EXPECT_EQ(kept, none);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), AllOf(HasSubstr("libc.so.6 has no vantor_no_such_function"),
                                                              HasSubstr("libvantor-missing.so.1 cannot be loaded"),
                                                              HasSubstr("Install the package vantor-missing")));
}

// Each entry is called, as a caller that does not ask whether libcurl was loaded would call it.
TEST(LateLibraryTest, EveryFunctionOfAMissingLibcurlIsSafeAndSaysSo) {
    // The table is one pointer per function, so its size gives their number. A sixteenth entry
    // stops the build until it is called below.
    static_assert(sizeof(Curl) == 15 * sizeof(void*), "a new entry is called here too");
    const Curl curl = missingCurl();
    CURL* handle = curl.easyInit();
    EXPECT_EQ(handle, nullptr);
    long status = -1;
    curl_mime* form = curl.mimeInit(handle);
    curl_mimepart* part = curl.mimeAddpart(form);
    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(part, nullptr);
    const CURLcode codes[] = {curl.easySetopt(handle, CURLOPT_URL, "https://127.0.0.1/"),
                              curl.easyPerform(handle),
                              curl.easyGetinfo(handle, CURLINFO_RESPONSE_CODE, &status),
                              curl.mimeName(part, "photo"),
                              curl.mimeType(part, "Image/jpg"),
                              curl.mimeFiledata(part, "/no/such/file"),
                              curl.mimeData(part, "text", 4)};
    for (const CURLcode code : codes) {
        EXPECT_NE(code, CURLE_OK);
        EXPECT_STREQ(curl.easyStrerror(code), "libcurl cannot be loaded");
    }
    // The failed query left the caller's variable as it was.
    EXPECT_EQ(status, -1);
    EXPECT_EQ(curl.slistAppend(nullptr, "Accept: */*"), nullptr);
    curl.slistFreeAll(nullptr);
    curl.mimeFree(form);
    curl.easyCleanup(handle);
}

}  // namespace
}  // namespace engine
