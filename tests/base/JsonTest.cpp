/*
 * Feeds JSON texts to json::Document and checks what its views give back. root() and indexing lead
 * from a document to json::View values, and a typed read returns the fallback it was given where
 * the value is absent or does not fit the type. Several tests also write a document with text(),
 * parse the result again and hold both to the same expectations. The limit tests pass json::Limits
 * and look at refusal(), which tells why a document has no root.
 */
#include "base/Json.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <vector>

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

// 9007199254740993 is 2^53 + 1, halfway between two doubles, and goes to the even one,
// 9007199254740992. 2e-324 is less than half the smallest double, about 4.94e-324, so its nearest
// double is zero.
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
        // The fallback of -1 keeps an absent value from passing for one of the zeros at the end of
        // the table.
        EXPECT_EQ(document.root()[0].asDouble(-1), value) << text;
        EXPECT_EQ(json::Document(document.root().text()).root()[0].asDouble(), value) << text;
    }
}

// The exponent alone cannot decide whether a number fits. 10e308 is 1e309 and too large, while
// 0.1e309 is 1e308 and fits. A 1 with 400 zeros is too large, but followed by e-300 it is 1e100. A
// zero stays a zero even with e400 behind it.
TEST(Json, ANumberOutOfRangeIsAbsentAloneAndAZeroIsAZeroWhateverItsExponent) {
    constexpr double none = std::numeric_limits<double>::quiet_NaN();
    const std::string zeros(400, '0');
    const struct {
        std::string text;
        // NaN for absent.
        double value;
    } cases[] = {
        {"1e309", none},
        {"-1e309", none},
        {"10e308", none},
        {"1" + zeros, none},
        {"1" + zeros + "e-300", 1e100},
        {"17976931348623157" + std::string(292, '0'), 1.7976931348623157e308},
        {"0.1e309", 1e308},
        {"0e400", 0.0},
        {"0.0e400", 0.0},
        {"-0.0e400", -0.0},
        {"0e99999999999999999999", 0.0},
        {"0." + zeros + "e400", 0.0},
        {"1e-400", 0.0},
        {"-0", -0.0},
        {"-0.0", -0.0},
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        const json::Document document(R"({"a":)" + text + R"(,"b":1})");
        const std::string written = document.root().text();
        const json::Document again(written);
        // The member b after the number shows that an absent number takes nothing else with it.
        // The document parsed from the written text has to lack the same member.
        for (const json::View row : {document.root(), again.root()}) {
            EXPECT_EQ(row["b"].asInt(), 1) << written.substr(0, 60);
            EXPECT_EQ(row.has("a"), !std::isnan(value));
        }
        if (std::isnan(value)) continue;
        for (const json::View row : {document.root(), again.root()}) {
            // NaN equals nothing, so a fallback returned by mistake fails the comparison below.
            const double read = row["a"].asDouble(none);
            EXPECT_EQ(read, value) << written.substr(0, 60);
            // -0.0 == 0.0 holds, so the sign needs a check of its own.
            EXPECT_EQ(std::signbit(read), std::signbit(value)) << written.substr(0, 60);
        }
    }

    // A whole zero is an integer, and keeps its sign where it is read as a decimal, and where it is written, in a
    // part of its document too.
    const std::string zerosText = R"([0,-0,{"x":0,"y":-0,"z":-0.0},[-0,0]])";
    const json::Document wholeZeros(zerosText);
    EXPECT_EQ(wholeZeros.root().text(), zerosText);
    EXPECT_EQ(wholeZeros.root()[3].text(), "[-0,0]");
    EXPECT_EQ(wholeZeros.root()[2]["y"].text(), "-0");
    const json::View root = wholeZeros.root();
    std::vector<bool> negative;
    for (const json::View zero : {root[0], root[1], root[2]["x"], root[2]["y"], root[3][0], root[3][1]}) {
        EXPECT_EQ(zero.asInt(-1), 0);
        EXPECT_EQ(zero.asInt64(-1), 0);
        negative.push_back(std::signbit(zero.asDouble(1)));
    }
    // The signs follow the order of the list above: 0, -0, x, y, then the -0 and 0 of the inner
    // array.
    EXPECT_EQ(negative, (std::vector<bool>{false, true, false, true, true, false}));
    // -0.0 is a decimal because it is spelled with a point, though its value is a whole zero.
    EXPECT_FALSE(root[2]["z"].isInt());
}

// Builds random numbers within JSON's grammar and takes strtod as the measure of the nearest
// double. The seed is fixed, so a failure comes back when the same build runs again.
TEST(Json, EveryDecimalIsTheNearestDoubleOrAbsentAndLosesNothingBeside) {
    std::mt19937_64 random(20260101);
    // Gives 0 to bound - 1. The bound must be above zero, as it is the divisor.
    const auto below = [&random](int bound) { return static_cast<int>(random() % static_cast<unsigned>(bound)); };
    for (int round = 0; round < 50'000; ++round) {
        const auto digits = [&](int count) {
            std::string some;
            while (count-- > 0) some += static_cast<char>('0' + below(10));
            return some;
        };
        std::string text = below(2) ? "-" : "";
        const int whole = below(22);
        // JSON allows no leading zero, so the first digit is drawn from 1 to 9 and only the others
        // from 0 to 9. With no digits drawn, the whole part is a single 0.
        text += whole == 0 ? "0" : static_cast<char>('1' + below(9)) + digits(whole - 1);
        if (below(2)) text += "." + digits(1 + below(20));
        if (below(3)) {
            // Runs from -400 to 400, past both ends of the range of a double, so that overflow and
            // rounding to zero both occur.
            const int exponent = below(801) - 400;
            text +=
                (below(2) ? "e" : "E") + std::string(exponent >= 0 && below(2) ? "+" : "") + std::to_string(exponent);
        }

        const double nearest = std::strtod(text.c_str(), nullptr);
        const json::Document document("[" + text + ",1]");
        ASSERT_EQ(document.root()[1].asInt(), 1) << text;
        const json::View read = document.root()[0];
        // strtod returns infinity for a number too large for a double, which is where the document
        // has to report an absent value.
        if (std::isinf(nearest)) {
            EXPECT_FALSE(read) << text;
        } else {
            EXPECT_EQ(read.asDouble(std::numeric_limits<double>::quiet_NaN()), nearest) << text;
            EXPECT_EQ(std::signbit(read.asDouble()), std::signbit(nearest)) << text;
        }
    }
}

// Mixes numbers past the largest double with strings that hold digits, quotes and backslashes.
// Where a string ends matters here: in "C:\\" the last quote closes the string, in "\"" the middle
// one does not. Number-like text inside a string has to come back untouched.
TEST(Json, ADocumentWithANumberPastTheLargestKeepsEveryOtherValueAsItCame) {
    // An element of a document: a string, which reads as `reads`; a decimal, which reads as strtod reads its digits;
    // or a number past the largest double, which is absent.
    struct Element {
        std::string json;
        enum { string, decimal, absent } kind;
        // The default lets the decimal and absent elements be written with two initializers.
        std::string reads = {};
    };
    const Element past{"1e400", Element::absent};
    const Element wide{"-1" + std::string(400, '0') + ".5", Element::absent};
    const Element third{"0.30000000000000004", Element::decimal};
    const Element tiny{"-4.9406564584124654e-324", Element::decimal};
    const Element largest{"1.7976931348623157e308", Element::decimal};
    const Element inner{"6.0221407599999999E+23", Element::decimal};
    const Element said{R"("say \"0.1\" twice")", Element::string, R"(say "0.1" twice)"};
    const Element slash{R"("C:\\")", Element::string, R"(C:\)"};
    const Element both{R"("\\\"1e400\\\"")", Element::string, R"(\"1e400\")"};
    const Element lone{R"("\"")", Element::string, R"(")"};
    const Element digits{R"("0.30000000000000004")", Element::string, "0.30000000000000004"};
    const std::vector<Element> documents[] = {
        {said, past, third},
        {third, tiny, past, said},
        {lone, past, lone, inner},
        {slash, past, largest, slash},
        {both, wide, both, third},
        {said, lone, slash, both, digits, past, tiny, largest, inner},
        {past, digits, lone, third, said, wide},
    };
    // Comparing bits is stricter than ==, which takes -0.0 and 0.0 for equal.
    const auto bits = [](double value) { return std::bit_cast<std::uint64_t>(value); };
    for (const std::vector<Element>& elements : documents) {
        std::string text = "[";
        // The text starts as "[", so a size above 1 means an element is already there and a comma
        // has to come first.
        for (const Element& element : elements) text += (text.size() > 1 ? "," : "") + element.json;
        text += "]";
        SCOPED_TRACE(text.substr(0, 120));
        const json::Document document(text);
        const std::string written = document.root().text();
        const json::Document again(written);
        for (const json::View root : {document.root(), again.root()}) {
            // An absent number still counts as an element. If it were dropped, each index after it
            // would shift by one. The assertion also ends the test before the loop reads at wrong
            // places.
            ASSERT_EQ(root.size(), elements.size()) << written.substr(0, 120);
            for (std::size_t i = 0; i < elements.size(); ++i) {
                const Element& element = elements[i];
                switch (element.kind) {
                    case Element::string: EXPECT_EQ(root[i].asString("none"), element.reads) << i; break;
                    case Element::decimal:
                        EXPECT_EQ(bits(root[i].asDouble()), bits(std::strtod(element.json.c_str(), nullptr))) << i;
                        break;
                    case Element::absent: EXPECT_FALSE(root[i]) << i; break;
                }
            }
        }
    }
}

// A null counts as absent, and so does a value of another type or range. 5000000000 does not fit
// an int, 1e39 fits a double but not a float, 99e308 is 9.9e309, and -0.99e309 is below the lowest
// double.
TEST(Json, LeavesAFieldAloneWhenItsMemberIsAbsent) {
    const json::Document document(
        R"({"null":null,"text":"7","decimal":7.5,"big":5000000000,"list":[7],"wide":1e39,"endless":99e308,"past":-0.99e309})");
    const json::View row = document.root();

    // One variable serves all the keys, so a write by any of the failed reads shows in the check
    // after the loop.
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
    // Indexing into a string gives an absent view that can be indexed again, so a chain needs no
    // check at each step.
    EXPECT_FALSE(row["text"]["deeper"][3]);
}

// Plain iteration covers only arrays and members() only objects; on the other kind each is empty.
// Members come in the order of the text, b before a, and text() writes without the white space of
// the source.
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

// The s suffix keeps the null character inside the literal, so that case really has an x after a
// complete object. The last text nests 200000 arrays, which has to end in a refusal and not in an
// exhausted stack.
TEST(Json, HasNoRootForATextThatIsNotOneValue) {
    const std::string bottomless = std::string(200000, '[') + std::string(200000, ']');
    for (const std::string& text : {""s, "<html>"s, R"({"a":)"s, "{} {}"s, "{},{}"s, "{}\0x"s, "[NaN]"s, bottomless}) {
        EXPECT_FALSE(json::Document(text).root()) << text.substr(0, 20);
    }
}

// Joins the copies with commas and leaves none at either end: repeated("0", 3) is 0,0,0, and zero
// times gives an empty text.
std::string repeated(std::string_view part, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text.append(i ? "," : "").append(part);
    return text;
}

// Containers count as values too. Three arrays of 32 zeros make 96 + 3 + 1 = 100 values, just
// allowed, and 33 zeros make 103. With names counted, the object with 30 rows has 3 + 30 * 3 + 3 *
// 2 = 99 values, and a fourth b makes 101. Fifteen [{}] are 30 rows, 15 arrays and 15 objects, so
// one more {} is too many.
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
        // A root exists exactly when nothing was refused, so a caller may test either.
        EXPECT_EQ(static_cast<bool>(document.root()), refusal == json::Refusal::none) << text.substr(0, 60);
    }
}

// The limits are passed in because the message names the number that was exceeded. No refusal
// gives an empty text.
TEST(Json, DescribesWhyATextWasRefused) {
    const json::Limits limits{.values = 7, .depth = 3, .elements = 5};
    EXPECT_EQ(json::describe(json::Refusal::tooManyValues, limits), "more than 7 values");
    EXPECT_EQ(json::describe(json::Refusal::tooDeep, limits), "more than 3 levels deep");
    EXPECT_EQ(json::describe(json::Refusal::tooManyElements, limits), "an array of more than 5 elements");
    EXPECT_EQ(json::describe(json::Refusal::none, limits), "");
}

}  // namespace
