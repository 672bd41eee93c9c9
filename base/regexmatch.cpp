#include "base/regexmatch.h"

#include <regex>

#include "base/StringUtils.h"

namespace {

constexpr std::size_t shortestName = 2;
constexpr std::size_t longestName = 10;
constexpr std::size_t longestMatch = 16;

bool matches(const std::string& text, const char* pattern) {
    // The matcher recurses for each character, so a long pasted text would overflow the stack.
    return text.size() <= longestMatch && std::regex_match(text, std::regex(pattern));
}

}  // namespace

bool regexmatch::checkNickname(std::string text) {
    const std::size_t length = zr::StringUtils::splitCharacters(text).size();
    return length >= shortestName && length <= longestName;
}

bool regexmatch::checkShopname(std::string text) {
    return checkNickname(std::move(text));
}

bool regexmatch::checkMobilePhone(std::string text) {
    return matches(filterCharacters(std::move(text), "[^0-9]"), R"(^1[3-9]\d{9}$)");
}

bool regexmatch::checkAmount(std::string text) {
    return matches(text, R"(^([0-9]+\.?[0-9]*|\.[0-9]+)$)");
}

bool regexmatch::checkPassword(std::string text) {
    return matches(text, "^(?![0-9]+$)(?![a-zA-Z]+$)[0-9A-Za-z]{6,16}$");
}

bool regexmatch::checkVerifyCode(std::string text) {
    return matches(text, "^[0-9A-Za-z]{6}$");
}

bool regexmatch::checkA2Z(std::string text) {
    return matches(text, "^[A-Z]{1}$");
}

bool regexmatch::checkBoxNumber(std::string text) {
    return matches(text, "^[0-9A-Za-z]{16}$");
}

std::string regexmatch::filterNullCharacter(std::string text) {
    std::erase(text, ' ');
    return text;
}

std::string regexmatch::filterCharacters(std::string text, std::string pattern) {
    return std::regex_replace(text, std::regex(pattern), "");
}

std::string regexmatch::filterVINCharacters(std::string text) {
    return filterCharacters(std::move(text), "[^0-9A-Z]");
}

std::string regexmatch::filterBoxCharacters(std::string text) {
    return filterVINCharacters(std::move(text));
}
