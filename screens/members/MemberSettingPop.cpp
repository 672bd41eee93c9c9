/*
 * Runs the shared flow of a pop that edits one picked value: a tap on the value opens the
 * subclass's picker, the answer is shown and enables the done button, and update() sends the
 * change for the stored student. initPop() creates the field, so it must come before setValue().
 */
#include "screens/members/MemberSettingPop.h"

#include "screens/Screen.h"

bool MemberSettingPop::initPop(const std::string& title, const std::string& buttonName) {
    if (!BaseLayer::init()) return false;
    addFrame(title);
    valueField_ = addRow(AutoTextFieldType::valueButton, width());
    valueField_->setValueCallback(buttonName, touchHandler());
    buttonName_ = buttonName;
    return true;
}

void MemberSettingPop::setValue(const std::string& text, int studentId) {
    valueField_->setValue(text, false, false);
    studentId_ = studentId;
}

std::string MemberSettingPop::value() const {
    return valueField_->getTextValue();
}

void MemberSettingPop::showPicked(const std::string& text) {
    valueField_->setValue(text, true, false);
    setDoneEnabled(true);
}

void MemberSettingPop::touchEvent(Node* sender, TouchPhase phase) {
    ValueEditorLayer::touchEvent(sender, phase);
    if (ui::tappedName(sender, phase) == buttonName_) openPicker();
}

void MemberSettingPop::update(int sourceId, const std::string& registerDate, const char* announcement) {
    // Name, sex and birthday are passed blank, as ProfileForm does to leave them out.
    api().update_student(studentId_, "", Sex_unknown, "", sourceId, registerDate, onSaved(announcement, value()), this,
                         true);
}
