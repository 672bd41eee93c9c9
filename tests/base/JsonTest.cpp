#include "base/Json.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

TEST(Json, ReadsEachTypeAndAnIntegerAsADecimal) {
    const json::Document document(R"({"id":7,"big":5000000000,"kg":72.5,"on":true,"name":"张\u4f1f","id":8})");

    EXPECT_EQ(document["id"].asInt(), 7);
    EXPECT_EQ(document["id"].asFloat(), 7.0f);
    EXPECT_EQ(document["big"].asInt64(), 5000000000);
    EXPECT_EQ(document["kg"].asDouble(), 72.5);
    EXPECT_TRUE(document["on"].asBool());
    EXPECT_EQ(document["name"].asString(), "张伟");
}

TEST(Json, ReadsEveryDecimalAsTheNearestDoubleAndWritesItBackAsItCame) {
    // Each as the compiler reads the same digits.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"0.30000000000000004", 0.30000000000000004},
        {"0.30000000000000007", 0.30000000000000007},
        {"123456789012345678901234567890", 123456789012345678901234567890.0},
        {"0.000000000000000000000000000000000000000000001", 0.000000000000000000000000000000000000000000001},
        {"1e23", 1e23},
        {"5e-324", 5e-324},
        {"2.2250738585072014e-308", 2.2250738585072014e-308},
        {"1.7976931348623157e308", 1.7976931348623157e308},
        {"9007199254740993.0", 9007199254740993.0},
        {"131072.01", 131072.01},
        // Below the smallest double.
        {"2e-324", 0},
        {"-123e-330", 0},
        {"0.00001e-99999999999999999999", 0},
    };
    for (const auto& [text, value] : cases) {
        const json::Document document("[" + std::string(text) + "]");
        EXPECT_EQ(document.root()[0].asDouble(-1), value) << text;
        EXPECT_EQ(json::Document(document.root().text()).root()[0].asDouble(), value) << text;
    }
}

TEST(Json, LeavesAFieldAloneWhenItsMemberIsAbsent) {
    const json::Document document(
        R"({"null":null,"text":"7","decimal":7.5,"big":5000000000,"list":[7],"wide":1e39,"endless":99e308,"past":-0.99e309})");
    const json::View row = document.root();

    int whole = -1;
    for (const char* key : {"missing", "null", "text", "decimal", "big", "list"}) {
        EXPECT_FALSE(row.read(key, whole)) << key;
    }
    EXPECT_EQ(whole, -1);
    EXPECT_EQ(row["wide"].asFloat(-1), -1);
    EXPECT_EQ(row["endless"].asDouble(-1), -1);
    EXPECT_EQ(row["past"].asDouble(-1), -1);
    EXPECT_EQ(row["big"].asString("none"), "none");
    EXPECT_FALSE(row.has("null"));
    EXPECT_FALSE(row["text"]["deeper"][3]);
}

TEST(Json, WalksArraysAndObjectsOnly) {
    const json::Document document(R"({"rows": [1, 2, 3], "body": {"b": null, "a": "x"}})");

    int sum = 0;
    for (json::View row : document["rows"]) sum += row.asInt();
    EXPECT_EQ(sum, 6);
    EXPECT_FALSE(document["rows"][3]);
    EXPECT_TRUE(document["rows"].members().empty());
    EXPECT_TRUE(document["body"].begin() == document["body"].end());

    std::string listed;
    for (auto [name, value] : document["body"].members()) listed += std::string(name) + "=" + value.text() + " ";
    EXPECT_EQ(listed, R"(b=null a="x" )");
    EXPECT_EQ(document["rows"].text(), "[1,2,3]");
    EXPECT_EQ(document["missing"].text(), "");
}

TEST(Json, HasNoRootForATextThatIsNotOneValue) {
    const std::string bottomless = std::string(200000, '[') + std::string(200000, ']');
    for (const std::string& text : {""s, "<html>"s, R"({"a":)"s, "{} {}"s, "{},{}"s, "{}\0x"s, "[NaN]"s, bottomless}) {
        EXPECT_FALSE(json::Document(text).root()) << text.substr(0, 20);
    }
}

std::string repeated(std::string_view part, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text.append(i ? "," : "").append(part);
    return text;
}

TEST(Json, RefusesATextPastItsLimitsAndTakesOneJustWithinThem) {
    const json::Limits limits{.values = 100, .depth = 4, .elements = 40, .rows = 30};
    const struct {
        std::string text;
        json::Refusal refusal;
    } cases[] = {
        {"[" + repeated("0", 40) + "]", json::Refusal::none},
        {"[" + repeated("0", 41) + "]", json::Refusal::tooManyElements},
        {R"({"rows":[)" + repeated("0", 3'300'000) + "]}", json::Refusal::tooManyElements},
        {"[" + repeated("[" + repeated("0", 32) + "]", 3) + "]", json::Refusal::none},
        {"[" + repeated("[" + repeated("0", 33) + "]", 3) + "]", json::Refusal::tooManyValues},
        // A member's name counts as a value.
        {R"({"rows":[)" + repeated(R"({"a":0})", 30) + "]," + repeated(R"("b":0)", 3) + "}", json::Refusal::none},
        {R"({"rows":[)" + repeated(R"({"a":0})", 30) + "]," + repeated(R"("b":0)", 4) + "}",
         json::Refusal::tooManyValues},
        // Objects and arrays in arrays are rows, however they are spread.
        {"[" + repeated("[{}]", 15) + "]", json::Refusal::none},
        {"[" + repeated("[{}]", 15) + ",{}]", json::Refusal::tooManyRows},
        {"[[" + repeated("{}", 20) + "],[" + repeated("{}", 11) + "]]", json::Refusal::tooManyRows},
        {"[[[[0]]]]", json::Refusal::none},
        {"[[[[[0]]]]]", json::Refusal::tooDeep},
        {R"({"a":{"b":{"c":{"d":{}}}}})", json::Refusal::tooDeep},
        {std::string(1'000'000, '[') + std::string(1'000'000, ']'), json::Refusal::tooDeep},
        {"[0,", json::Refusal::notJson},
    };
    for (const auto& [text, refusal] : cases) {
        const json::Document document(text, limits);
        EXPECT_EQ(document.refusal(), refusal) << text.substr(0, 60);
        EXPECT_EQ(static_cast<bool>(document.root()), refusal == json::Refusal::none) << text.substr(0, 60);
    }
}

TEST(Json, DescribesWhyATextWasRefused) {
    const json::Limits limits{.values = 7, .depth = 3, .elements = 5};
    EXPECT_EQ(json::describe(json::Refusal::tooManyValues, limits), "more than 7 values");
    EXPECT_EQ(json::describe(json::Refusal::tooDeep, limits), "more than 3 levels deep");
    EXPECT_EQ(json::describe(json::Refusal::tooManyElements, limits), "an array of more than 5 elements");
    EXPECT_EQ(json::describe(json::Refusal::none, limits), "");
}

}  // namespace
