/*
 * Reads form fields and returns a valid value, or puts a warning on the field. Every check reads
 * through text, so the caller receives the same filtered value that was tested. A passed check
 * removes no earlier warning, so a form calls clearWarnings first.
 */
#include "ui/FormChecks.h"

#include "base/regexmatch.h"
#include "ui/FormField.h"

namespace form {

std::string text(const FormField* field) {
    return regexmatch::filterNullCharacter(field->getEditTextValue());
}

void clearWarnings(std::initializer_list<FormField*> fields) {
    for (FormField* field : fields) field->setWarningText("");
}

std::optional<std::string> checked(FormField* field, bool (*isValid)(std::string), const std::string& whenEmpty,
                                   const std::string& whenInvalid) {
    const std::string value = text(field);
    // An empty value is not refused as such: a validator that accepts it makes the field optional.
    if (isValid(value)) return value;
    field->setWarningText(value.empty() ? whenEmpty : whenInvalid);
    return {};
}

std::optional<std::string> phone(FormField* field) {
    return checked(field, regexmatch::checkMobilePhone, "请输入手机号", tr(Text::invalidPhone));
}

std::optional<std::string> code(FormField* field) {
    return checked(field, regexmatch::checkVerifyCode, "请输入验证码", tr(Text::invalidCode));
}

std::optional<std::string> password(FormField* field, const std::string& whenEmpty, Text::Id whenInvalid) {
    return checked(field, regexmatch::checkPassword, whenEmpty, tr(whenInvalid));
}

bool repeats(FormField* field, const std::string& password, const std::string& whenEmpty) {
    const std::string value = text(field);
    // An empty field does repeat an empty password, so the password needs its own check.
    if (value != password) field->setWarningText(value.empty() ? whenEmpty : tr(Text::passwordsDiffer));
    return value == password;
}

}  // namespace form
