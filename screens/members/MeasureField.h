#pragma once

#include <string>

#include "ui/Look.h"

class FormField;

/// What the picker of one of the body's measures offers.
struct Measure {
    int lowest;
    int highest;
    int usual;         ///< Where the picker opens without a value.
    const char* unit;  ///< As it follows a picked number.
    bool hasDecimal = true;
};

namespace measure {
inline constexpr Measure height{100, 229, 165, " cm", false};
inline constexpr Measure weight{30, 150, 60, "kg"};
inline constexpr Measure bodyFat{5, 70, 20, "%"};
}  // namespace measure

/// A field or a row that shows a measure, which is picked and never typed.
class MeasureField {
public:
    /// `answerName` is the notification by which its picker answers.
    MeasureField(FormField* field, const Measure& measure, const char* answerName, std::string placeholder);

    /// The number alone; empty while the placeholder shows.
    const std::string& value() const { return value_; }
    /// Shows the number as if it had been picked.
    void setValue(const std::string& number);
    /// Shows a number from the server, or the placeholder for none and for 0.
    void showRecorded(const std::string& number);

    void openPicker() const;
    /// False for an answer that the picker did not offer.
    bool takeAnswer(const Payload& answer);
    void setWarning(const std::string& text) const;

private:
    void show(const std::string& number, const std::string& unit);
    int count() const { return measure_.highest - measure_.lowest + 1; }

    FormField* field_;
    Measure measure_;
    const char* answerName_;
    std::string placeholder_;
    std::string value_;
};
