#pragma once

#include <initializer_list>
#include <optional>
#include <string>

#include "app/Text.h"

class FormField;

/// How every form reads a field: without blanks, and only when it is valid. Otherwise the field shows why not.
namespace form {

std::string text(const FormField* field);
void clearWarnings(std::initializer_list<FormField*> fields);

std::optional<std::string> checked(FormField* field, bool (*isValid)(std::string), const std::string& whenEmpty,
                                   const std::string& whenInvalid);
std::optional<std::string> phone(FormField* field);
std::optional<std::string> code(FormField* field);
std::optional<std::string> password(FormField* field, const std::string& whenEmpty = "请输入密码",
                                    Text::Id whenInvalid = Text::invalidPassword);
/// Whether the field holds the password once more.
bool repeats(FormField* field, const std::string& password, const std::string& whenEmpty = "请输入新密码");

/// The server's codes that a form shows under a field.
inline constexpr int accountRefused = 1201;
inline constexpr int phoneRefused = 11002;
constexpr bool isCodeRefused(int code) {
    return code >= 10002 && code <= 10004;
}

}  // namespace form
