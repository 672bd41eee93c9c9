/*
 * Shows the birthday in one row and changes it through the date picker. The picker's choice
 * returns as a notice, not as a return value, and `updateBirth` then shows it and enables saving.
 * The row's text is the only copy of the chosen date, and `save` reads it from there.
 */
#include "screens/account/SettingCoachBirthPop.h"

#include "base/regexmatch.h"
#include "screens/Screen.h"

namespace {

constexpr char prompt[] = "请选择出生日期";

}  // namespace

bool SettingCoachBirthPop::init() {
    if (!BaseLayer::init()) return false;
    addFrame(tr(Text::editBirthday));
    row_ = addRow(AutoTextFieldType::valueButton, width());
    row_->setValueCallback("birth", touchHandler());
    showBirthday(api().getBirthday());
    observe(notice::updateBirth, [this](const Payload& date) { updateBirth(date); });
    return true;
}

void SettingCoachBirthPop::showBirthday(const std::string& date) {
    // Without a date the prompt stands in the same place, so code that reads the row must tell the
    // two apart.
    row_->setValue(date.empty() ? prompt : date, true, true);
    if (!date.empty()) row_->setTextValueColor(color::text);
}

void SettingCoachBirthPop::touchEvent(Node* sender, TouchPhase phase) {
    ValueEditorLayer::touchEvent(sender, phase);
    if (ui::tappedName(sender, phase) == "birth") pickBirthday();
}

void SettingCoachBirthPop::pickBirthday() {
    const std::string shown = regexmatch::filterNullCharacter(row_->getTextValue());
    // Starts from a fixed date when the row is empty or still shows the prompt.
    logic().showBirthPicker(shown.empty() || shown == prompt ? "1987-01-01" : shown, notice::updateBirth, true);
}

void SettingCoachBirthPop::updateBirth(const Payload& date) {
    // No date or an empty one leaves the row and the done button as they are.
    if (!date || date->empty()) return;
    showBirthday(*date);
    setDoneEnabled(true);
}

void SettingCoachBirthPop::save() {
    api().update_user("", Sex_unknown, row_->getTextValue(), onSaved(notice::updateCoachBirth), this, true);
}
