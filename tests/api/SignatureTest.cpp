/*
 * Fixes the exact text of the time stamp, the hex digest and the request signature, so that a
 * change in any of them shows.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <memory>

#include "api/ZRBaseRequest.h"
#include "api/ZRUtils.h"
#include "base/Deployment.h"

namespace {

using namespace std::chrono_literals;

TEST(Signature, TheStampWrapsAt32Bits) {
    const std::chrono::system_clock::time_point epoch;
    EXPECT_EQ(ZRUtils::stamp(epoch + 1s + 999us), "1000");
    // 1700000000123 ms is 395 * 2^32 + 3487918203, which as a signed 32-bit number is 3487918203 -
    // 4294967296 = -807049093.
    EXPECT_EQ(ZRUtils::stamp(epoch + 1700000000s + 123456us), "-807049093");
}

TEST(Signature, IsWrittenInLowerCaseHex) {
    const unsigned char bytes[] = {0x00, 0xff, 0x5a};
    EXPECT_STREQ(std::unique_ptr<char[]>(ZRUtils::bin2hex(bytes, 3)).get(), "00ff5a");
    EXPECT_EQ(ZRUtils::MD5String("abc", 3), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(ZRUtils::MD5String("", 0), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(Signature, CoversTheSortedValuesAndTheSalt) {
    deployment().signSalt = "0123456789abcdef";
    rapidjson::Document body;
    body.Parse(R"({"z":"张","none":null,"empty":"","twice":7,"list":[1, true],"twice":8,"raw":"a&\""})");

    ZRBaseRequest::signRequestArgument(body);

    // Values are joined without their keys, and the salt is sorted in among them. Null and empty
    // values are left out, both values of the repeated key count, and a list is written as compact
    // JSON.
    const std::string joined = R"(&0123456789abcdef&7&7&[1,true]&a&"&张)";
    EXPECT_EQ(body["sign"].GetString(), ZRUtils::MD5String(joined.data(), static_cast<int>(joined.size())));
}

}  // namespace
