#pragma once

#include <jni.h>

#include <string>
#include <string_view>
#include <vector>

/// Formatting, and strict conversion between the Unicode encodings and Java strings.
namespace zr::StringUtils {

/// printf into a string, which ends at the first NUL or after 102399 bytes.
[[gnu::format(printf, 1, 2)]] std::string format(const char* pattern, ...);

/// Every piece, the empty ones too: n separators give n + 1 pieces.
std::vector<std::string> split(std::string_view text, char separator);

/// Ill-formed input gives false and leaves `out` as it was.
bool UTF8ToUTF16(const std::string& text, std::u16string& out);
bool UTF8ToUTF32(const std::string& text, std::u32string& out);
bool UTF16ToUTF8(const std::u16string& text, std::string& out);
bool UTF16ToUTF32(const std::u16string& text, std::u32string& out);
bool UTF32ToUTF8(const std::u32string& text, std::string& out);
bool UTF32ToUTF16(const std::u32string& text, std::u16string& out);

/// Real UTF-8, not JNI's modified form. A null or ill-formed string gives "" and false in `ok`.
std::string getStringUTFCharsJNI(JNIEnv* env, jstring text, bool* ok = nullptr);
/// A local reference, which the caller deletes. Ill-formed text gives an empty string and false in `ok`.
jstring newStringUTFJNI(JNIEnv* env, const std::string& text, bool* ok = nullptr);

/// Up to the first NUL; 0 for ill-formed text.
int getCharacterCountInUTF8String(const std::string& text);
/// One piece for each character. In ill-formed text a stray byte or a cut sequence is a piece too, so nothing is lost.
std::vector<std::string> splitCharacters(std::string_view text);

std::vector<char16_t> getChar16VectorFromUTF16String(const std::u16string& text);
/// -1 when there is no other unit.
int getIndexOfLastNotChar16(const std::vector<char16_t>& units, char16_t unit);
bool isUnicodeSpace(char16_t unit);
bool isCJKUnicode(char16_t unit);
/// Removes trailing white space.
void trimUTF16Vector(std::vector<char16_t>& units);

/// A UTF-8 text that is edited by characters. Ill-formed text counts as empty.
class StringUTF8 {
public:
    struct CharUTF8 {
        std::string bytes;
    };

    StringUTF8() = default;
    StringUTF8(const std::string& text) { replace(text); }

    void replace(const std::string& text);
    std::size_t length() const { return characters_.size(); }
    std::string getAsCharSequence() const;

    /// False for a position out of range.
    bool deleteChar(std::size_t pos);
    bool insert(std::size_t pos, const StringUTF8& other);
    bool insert(std::size_t pos, const std::string& text);

private:
    std::vector<CharUTF8> characters_;
};

}  // namespace zr::StringUtils
