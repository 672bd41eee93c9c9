/*
 * Shows two mutually exclusive rows and saves the marked one. init marks the row that fits the
 * stored gender, choose moves the mark and enables Done, and save turns the marked row back into a
 * Sex value.
 */
#include "screens/account/SettingCoachSexPop.h"

#include "screens/Screen.h"

bool SettingCoachSexPop::init() {
    if (!BaseLayer::init()) return false;
    addFrame(tr(Text::editSex));
    male_ = addChoice("SexBoy", "男");
    female_ = addChoice("SexGirl", "女");
    // Any stored gender other than Sex_male marks the female row, so choose and save have a marked
    // row to work with from the start.
    selected_ = api().getGender() == Sex_male ? male_ : female_;
    selected_->setRightIconVisible(true);
    return true;
}

AutoTextField* SettingCoachSexPop::addChoice(const std::string& name, const std::string& title) {
    auto* row = addRow(AutoTextFieldType::captionButton, width());
    row->setValueCallback(name, touchHandler());
    row->setLeftText(title);
    row->setRightIcon("single_btn.png");
    row->setRightIconVisible(false);
    return row;
}

void SettingCoachSexPop::touchEvent(Node* sender, TouchPhase phase) {
    ValueEditorLayer::touchEvent(sender, phase);
    const std::string name = ui::tappedName(sender, phase);
    if (name == "SexBoy") choose(male_);
    if (name == "SexGirl") choose(female_);
}

void SettingCoachSexPop::choose(AutoTextField* row) {
    // Tapping the marked row again must not enable Done, as nothing has changed.
    if (row == selected_) return;
    selected_->setRightIconVisible(false);
    selected_ = row;
    selected_->setRightIconVisible(true);
    setDoneEnabled(true);
}

void SettingCoachSexPop::save() {
    const Sex sex = selected_ == male_ ? Sex_male : Sex_female;
    api().update_user("", sex, "", onSaved(notice::updateCoachGender), this, true);
}
