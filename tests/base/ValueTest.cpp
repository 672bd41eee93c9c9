/*
 * Checks the owning byte block, the variant value and the Base64 functions. The block and the
 * value are tested for deep copies, moves that empty their source, and assignments whose source is
 * part of the target. Buffers handed out by takeBuffer and the Base64 functions belong to the
 * caller, who releases them with free.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/Base64.h"
#include "base/Data.h"
#include "base/Value.h"

namespace {

using namespace zr;

const unsigned char* bytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

TEST(Data, OwnsItsBlockThroughCopiesAndMoves) {
    Data data;
    data.copy(bytesOf("abc"), 3);
    const Data& same = data;
    // Assigning a block to itself must keep its bytes; releasing the old block before copying
    // would lose the "abc" expected below.
    data = same;
    Data copy = data;
    EXPECT_NE(copy.getBytes(), data.getBytes());

    Data moved = std::move(data);
    EXPECT_TRUE(data.isNull());
    EXPECT_EQ(moved.view(), "abc");
    // A negative length drops the old block and leaves the object null.
    moved.copy(bytesOf("abc"), -1);
    EXPECT_EQ(moved.getBytes(), nullptr);

    int size = 0;
    std::free(copy.takeBuffer(&size));
    EXPECT_EQ(size, 3);
    EXPECT_TRUE(copy.isNull());
}

TEST(Value, Converts) {
    // A byte keeps the low eight bits of an integer: -7 gives 256 - 7 = 249, and 257.5 is first
    // cut to 257, then to 1. A negative real gives 0 as byte and as unsigned instead of wrapping.
    // Strings yield their leading number, and are true unless they read "0" or "false", even when
    // made from a null pointer.
    const struct {
        Value value;
        int byte, integer;
        unsigned unsignedInteger;
        double real;
        bool flag;
        std::string text;
    } cases[] = {
        {{}, 0, 0, 0, 0, false, ""},
        {static_cast<unsigned char>(65), 65, 65, 65, 65, true, "A"},
        {-7, 249, -7, 4294967289u, -7, true, "-7"},
        {4294967295u, 255, -1, 4294967295u, 4294967295.0, true, "4294967295"},
        {257.5f, 1, 257, 257, 257.5, true, "257.5000000"},
        {-3.75, 0, -3, 0, -3.75, true, "-3.7500000000000000"},
        {true, 1, 1, 1, 1, true, "true"},
        {"12.123456789abc", 12, 12, 12, 12.1234567, true, "12.123456789abc"},
        {"false", 0, 0, 0, 0, false, "false"},
        {"0", 0, 0, 0, 0, false, "0"},
        {static_cast<const char*>(nullptr), 0, 0, 0, 0, true, ""},
        {ValueVector{1, 2}, 0, 0, 0, 0, false, ""},
    };
    for (const auto& [value, byte, integer, unsignedInteger, real, flag, text] : cases) {
        EXPECT_EQ(std::tuple(int{value.asByte()}, value.asInt(), value.asUnsignedInt(), value.asDouble(),
                             value.asBool(), value.asString()),
                  std::tuple(byte, integer, unsignedInteger, real, flag, text));
    }
}

TEST(Value, ComparesByTypeAndContent) {
    EXPECT_EQ(Value(), Value::Null);
    // Floats are compared with a tolerance that 1e-8 falls within; for doubles the same difference
    // counts. Values of different types are unequal even when their numbers agree.
    EXPECT_EQ(Value(0.f), Value(1e-8f));
    EXPECT_NE(Value(0.), Value(1e-8));
    EXPECT_NE(Value(1), Value(1u));
    EXPECT_NE(Value(ValueMap{{"a", 1}}), Value(ValueMap{{"a", 1}, {"b", 2}}));
    EXPECT_NE(Value(ValueVector{1, 2}), Value(ValueVector{1, 3}));
}

TEST(Value, CopiesDeeplyAndCanTakeItsOwnChild) {
    Value outer = ValueVector{"a", ValueMapIntKey{{4, "b"}}};
    Value copy = outer;
    copy.asValueVector().clear();
    EXPECT_EQ(outer.getDescription(), "\n[\n\t0: a\n\t1: \n\t{\n\t\t4: b\n\t}\n]\n");

    // The source lives inside the vector being replaced, so it has to be copied out before that
    // vector is released.
    outer = outer.asValueVector()[0];
    // Resetting to the type it already has keeps the content, as the "a" moved out next shows.
    outer.reset(Value::Type::String);
    copy = std::move(outer);
    EXPECT_EQ(copy.asString(), "a");
    EXPECT_EQ(outer.getType(), Value::Type::None);
}

TEST(Base64, EncodesAndDecodes) {
    // A null block stands for failure, so empty text must still yield a block to count as decoded.
    const auto decode = [](std::string_view text) {
        unsigned char* block = nullptr;
        const int size = base64Decode(bytesOf(text), text.size(), &block);
        std::string bytes = block ? std::string(block, block + size) : "failed";
        std::free(block);
        return bytes;
    };
    for (const auto& [bytes, text] : {std::pair<std::string, std::string>{"", ""},
                                      {"a", "YQ=="},
                                      {"ab", "YWI="},
                                      {"abc\xFF\xFE\xFD", "YWJj//79"}}) {
        char* encoded = nullptr;
        EXPECT_EQ(base64Encode(bytesOf(bytes), bytes.size(), &encoded), std::ssize(text));
        EXPECT_EQ(encoded, text);
        std::free(encoded);
        EXPECT_EQ(decode(text), bytes);
    }
    EXPECT_EQ(decode("Y W\nJj"), "abc");
    // The first padding sign ends the text, and what follows it is ignored.
    EXPECT_EQ(decode("YQ=YWJj"), "a");
    // The last group has neither four characters nor padding, so it is dropped and the first three
    // bytes remain.
    EXPECT_EQ(decode("YWJjYQ"), "abc");
    // One character carries six bits, too few for a byte.
    EXPECT_EQ(decode("Y="), "failed");
}

}  // namespace
