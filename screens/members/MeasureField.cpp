/*
 * Turns a measure's range into a picker, and the picker's answer back into a number kept as text.
 * `value_` holds the bare number, while the form field shows it with its unit or shows the
 * placeholder. Answers are positions within the range and not the numbers themselves, so
 * `openPicker` and `takeAnswer` must count from the same lowest value.
 */
#include "screens/members/MeasureField.h"

#include <numeric>

#include "app/LogicMgr.h"
#include "app/PickerAnswer.h"
#include "base/StringUtils.h"
#include "base/regexmatch.h"
#include "screens/sales/NamedChoices.h"
#include "ui/FormField.h"

namespace {

constexpr int digits = 10;
constexpr int wholeNumberPickerTag = 513;
constexpr int columnSpace = 60;
constexpr int decimalPickerType = 3;

// Reads one digit only: "70.58" gives 5, and "70" gives 0.
int firstDecimal(const std::string& number) {
    const std::size_t point = number.find('.');
    return point == std::string::npos ? 0 : zr::leadingInteger(number.substr(point + 1, 1));
}

}  // namespace

MeasureField::MeasureField(FormField* field, const Measure& measure, const char* answerName, std::string placeholder)
    : field_(field), measure_(measure), answerName_(answerName), placeholder_(std::move(placeholder)) {
    setValue("");
}

void MeasureField::show(const std::string& number, const std::string& unit) {
    value_ = number;
    field_->setValue(number.empty() ? placeholder_ : number + unit, true, number.empty());
}

void MeasureField::setValue(const std::string& number) {
    show(number, measure_.unit);
}

void MeasureField::showRecorded(const std::string& number) {
    // An unpicked girth that was recorded as "0.0" counts as none here and brings the placeholder
    // back.
    show(zr::utils::atof(number.c_str()) > 0 ? number : "", " " + regexmatch::filterNullCharacter(measure_.unit));
}

void MeasureField::setWarning(const std::string& text) const {
    field_->setWarningText(text);
}

void MeasureField::openPicker() const {
    const int whole = zr::leadingInteger(value_);
    const bool offered = whole >= measure_.lowest && whole <= measure_.highest;
    // For a weight, offered from 30 to 150, "72.5" opens at position 42. A value of 20 is out of
    // range, so the picker opens at the usual 60, position 30, with decimal 0.
    const int position = (offered ? whole : measure_.usual) - measure_.lowest;

    if (!measure_.hasDecimal) {
        NamedChoices choices = NamedChoices::numbers(measure_.lowest, count(), measure_.unit);
        std::iota(choices.ids.begin(), choices.ids.end(), 1);
        return logic().showListPicker(choices.ids, choices.names, wholeNumberPickerTag, answerName_, position);
    }
    // Each whole number gets the same ten decimals, the highest one too, so a weight can reach
    // 150.9.
    const std::vector decimals(count(), NamedChoices::numbers(0, digits, measure_.unit).names);
    logic().showMultListPicker(NamedChoices::numbers(measure_.lowest, count(), "").names, decimals, answerName_,
                               columnSpace, columnSpace, position, offered ? firstDecimal(value_) : 0, ".",
                               decimalPickerType);
}

bool MeasureField::takeAnswer(const Payload& answer) {
    const auto columns = zr::StringUtils::split(answer.value_or(""), '|');
    if (!answer || columns.size() != (measure_.hasDecimal ? 2u : 1u)) return false;
    const auto position = pickedIndex(columns[0], count());
    const auto decimal = measure_.hasDecimal ? pickedIndex(columns[1], digits) : 0;
    // All checks come before `setValue`, so a refused answer leaves the shown value alone.
    if (!position || !decimal) return false;

    // For a weight, positions 42 and 5 make 30 + 42 and so "72.5"; a height at position 65 becomes
    // "165".
    const int whole = measure_.lowest + *position;
    setValue(measure_.hasDecimal ? format("%d.%d", whole, *decimal) : std::to_string(whole));
    return true;
}
