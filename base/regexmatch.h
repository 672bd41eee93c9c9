#pragma once

#include <string>

/// The rules that forms apply to what was typed, and the filters that clean it first.
class regexmatch {
public:
    /// 2 to 10 characters.
    static bool checkNickname(std::string text);
    static bool checkShopname(std::string text);
    /// Eleven digits that begin with 13 to 19; whatever is not a digit is ignored.
    static bool checkMobilePhone(std::string text);
    /// A price as typed: digits with at most one decimal point, so never negative.
    static bool checkAmount(std::string text);
    /// 6 to 16 letters and digits, with at least one of each.
    static bool checkPassword(std::string text);
    /// 6 letters or digits.
    static bool checkVerifyCode(std::string text);
    /// One capital letter.
    static bool checkA2Z(std::string text);
    /// 16 letters or digits.
    static bool checkBoxNumber(std::string text);

    /// Removes blanks, but no other white space.
    static std::string filterNullCharacter(std::string text);
    /// Removes every match of an ECMAScript pattern, which must be valid.
    static std::string filterCharacters(std::string text, std::string pattern);
    /// Keep digits and capital letters.
    static std::string filterVINCharacters(std::string text);
    static std::string filterBoxCharacters(std::string text);
};
