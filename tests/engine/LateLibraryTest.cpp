#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/LateLibrary.h"

namespace engine {
namespace {

using testing::AllOf;
using testing::HasSubstr;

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
    EXPECT_EQ(kept, none);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), AllOf(HasSubstr("libc.so.6 has no vantor_no_such_function"),
                                                              HasSubstr("libvantor-missing.so.1 cannot be loaded"),
                                                              HasSubstr("Install the package vantor-missing")));
}

}  // namespace
}  // namespace engine
