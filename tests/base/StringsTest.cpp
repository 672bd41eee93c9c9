/*
 * Checks the text helpers by tables of inputs and results: formatting, conversion between UTF-8,
 * UTF-16 and UTF-32, edits by character, number helpers and the rules for form fields. Apart from
 * the clock check, each test depends only on its own literals, and the tests share no state.
 */
#include <gmock/gmock.h>

#include "base/Numbers.h"
#include "base/StringUtils.h"
#include "base/regexmatch.h"

namespace {

using namespace std::string_literals;
using namespace testing;
using namespace zr::StringUtils;

// A longer result is cut to 102399 characters, and a null character written by %c ends the text,
// so the b is lost.
TEST(StringUtils, FormatIsBounded) {
    EXPECT_EQ(format("%150000d", 1).size(), 102399u);
    EXPECT_EQ(format("a%cb", 0), "a");
}

// The characters sit on both sides of each change of length: U+007F and U+0080 take one and two
// bytes in UTF-8, U+07FF and U+0800 two and three. Those above U+FFFF take four, and a surrogate
// pair in UTF-16.
TEST(StringUtils, ConvertsBetweenTheEncodings) {
    const std::string utf8 = "a\0\x7F\u0080é\u07FF\u0800中\uFFFF😀\U0010FFFF"s;
    const std::u16string utf16 = u"a\0\x7F\u0080é\u07FF\u0800中\uFFFF😀\U0010FFFF"s;
    const std::u32string utf32 = U"a\0\x7F\u0080é\u07FF\u0800中\uFFFF😀\U0010FFFF"s;
    const auto expectConversion = []<class To>(auto convert, const auto& from, const To& expected) {
        // Starts with old content, so a conversion that appends, or leaves the output alone for an
        // empty input, fails.
        To out(1, 'x');
        EXPECT_TRUE(convert(from, out));
        EXPECT_EQ(out, expected);
    };
    expectConversion(UTF8ToUTF16, utf8, utf16);
    expectConversion(UTF8ToUTF32, utf8, utf32);
    expectConversion(UTF16ToUTF8, utf16, utf8);
    expectConversion(UTF16ToUTF32, utf16, utf32);
    expectConversion(UTF32ToUTF8, utf32, utf8);
    expectConversion(UTF32ToUTF16, utf32, utf16);
    expectConversion(UTF8ToUTF16, "", u""s);
}

// The cases are a stray continuation byte, a wrong one, two overlong forms, a surrogate, a value
// above U+10FFFF, a five-byte form and a character cut short. A failed conversion leaves the
// output untouched.
TEST(StringUtils, IllFormedTextFailsAsAWhole) {
    for (const char* text : {"a\x80", "\xC3\x28", "\xC0\x80", "\xE0\x9F\xBF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                             "\xF8\x88\x80\x80\x80", "\xE4\xB8"}) {
        std::u16string out = u"kept";
        EXPECT_FALSE(UTF8ToUTF16(text, out));
        EXPECT_EQ(out, u"kept");
        EXPECT_EQ(getCharacterCountInUTF8String(text), 0);
    }
    std::string out;
    for (const char16_t* text : {u"\xD800", u"\xD800x", u"\xDC00"}) EXPECT_FALSE(UTF16ToUTF8(text, out));
    EXPECT_FALSE(UTF32ToUTF8(U"\x110000", out));
    // Counting stops at the null character, so the bad byte after it does not turn the result into
    // 0.
    EXPECT_EQ(getCharacterCountInUTF8String("中文\0\xFF"s), 2);
}

// Positions count characters, not bytes. Deleting é leaves a中, and inserting at 2, the end, gives
// a中😀. The ill-formed \xC3 adds nothing yet returns true. Inserting the text into itself at 1 then
// gives aa中😀中😀.
TEST(StringUtils, EditsByCharacters) {
    StringUTF8 text("aé中");
    EXPECT_FALSE(text.deleteChar(3));
    EXPECT_FALSE(text.insert(4, "x"s));
    EXPECT_TRUE(text.deleteChar(1));
    EXPECT_TRUE(text.insert(2, "😀"s));
    EXPECT_TRUE(text.insert(0, "\xC3"s));
    EXPECT_TRUE(text.insert(1, text));
    EXPECT_EQ(text.getAsCharSequence(), "aa中😀中😀");
}

TEST(StringUtils, ClassifiesUnits) {
    std::vector<char16_t> units = getChar16VectorFromUTF16String(u" a\u200B \u3000\u3000");
    EXPECT_EQ(getIndexOfLastNotChar16(units, u'\u3000'), 3);
    EXPECT_EQ(getIndexOfLastNotChar16({u'c'}, u'c'), -1);
    // Trims only the end, where the plain and the ideographic spaces go. The leading space stays,
    // and U+200B does not count as white space.
    trimUTF16Vector(units);
    EXPECT_THAT(units, ElementsAre(u' ', u'a', u'\u200B'));
    EXPECT_TRUE(isCJKUnicode(u'中') && isCJKUnicode(0xAC00));
    EXPECT_FALSE(isCJKUnicode(u'A') || isCJKUnicode(0x9FC0));
}

TEST(Numbers, RoundUpAndParse) {
    // A power of two stays as it is, and zero or less gives 0.
    for (const auto& [value, power] : {std::pair{-4, 0}, {0, 0}, {1, 1}, {3, 4}, {1024, 1024}, {1025, 2048}}) {
        EXPECT_EQ(zr::nextPOT(value), power);
    }
    EXPECT_EQ(zr::utils::atof("1.2345678e5"), 1.2345678);
    EXPECT_EQ(zr::utils::atof(nullptr), 0);
    EXPECT_NEAR(zr::utils::gettime(), zr::utils::getTimeInMilliseconds() / 1000.0, 5);
}

// Nicknames take 2 to 10 characters counted as code points: a lone 😀 is one and refused, though it
// is two units in UTF-16. The pasted text of 200000 digits checks that a very long input is simply
// refused.
TEST(Validation, AcceptsAndRefuses) {
    const std::string pasted(200000, '7');
    const struct {
        bool (*check)(std::string);
        std::vector<std::string> accepted, refused;
    } rules[] = {
        {regexmatch::checkMobilePhone,
         {"13812345678", "178-1234 5678", "16612345678", "191 1234 5678", "19812345678", "19912345678"},
         {"+86 13812345678", "12812345678", "10012345678", "1381234567", "199123456789", pasted}},
        {regexmatch::checkAmount,
         {"0", "3600", "99.5", "1200.", ".5", "007"},
         {"", ".", "1,000", "-500", "abc", "1.2.3", "1e3", "５"}},
        {regexmatch::checkPassword,
         {"abc123", "A234567890123456"},
         {"123456", "abcdef", "ab123", "abc_123", "abcé123", "A2345678901234567", pasted}},
        {regexmatch::checkVerifyCode, {"12aB56"}, {"12345", "1234567", "123456\n"}},
        {regexmatch::checkNickname, {"张伟", "a·", "一二三四五六七八九😀"}, {"", "a", "😀", "一二三四五六七八九十百"}},
        {regexmatch::checkShopname, {"力量"}, {"力"}},
        {regexmatch::checkA2Z, {"Q"}, {"q", "AB"}},
        {regexmatch::checkBoxNumber, {"0123456789abcdeF"}, {"0123456789abcde"}},
    };
    for (const auto& [check, accepted, refused] : rules) {
        EXPECT_THAT(accepted, Each(Truly(check)));
        EXPECT_THAT(refused, Each(Not(Truly(check))));
    }
    // Only spaces are removed; the tab and the line feed stay.
    EXPECT_EQ(regexmatch::filterNullCharacter(" a b\t\n "), "ab\t\n");
    EXPECT_EQ(regexmatch::filterBoxCharacters("A-b1中Z"), "A1Z");
}

}  // namespace
