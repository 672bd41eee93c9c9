#include "screens/members/MemberSettingPop.h"

#include "screens/Screen.h"
#include "ui/AutoTextField.h"

bool MemberSettingPop::initPop(const std::string& title, const std::string& buttonName) {
    if (!BaseLayer::init()) return false;
    addEditorBar(title);
    loadPop();

    const Vec2 top = ui::addRule(this, {width() / 2, getTopY() - 26})->position();
    valueField_ = addChild(AutoTextField::create(AutoTextFieldType::valueButton, width(), 26));
    valueField_->setPosition(top - Vec2(0, valueField_->height() / 2));
    valueField_->setValueCallback(buttonName, touchHandler());
    buttonName_ = buttonName;
    ui::addRule(this, top - Vec2(0, valueField_->height()));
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
    const std::string name = ui::tappedName(sender, phase);
    if (name == backButtonName) close();
    if (name == buttonName_) openPicker();
    if (name == "RightButton" && !saving_.isPending()) save();
}

void MemberSettingPop::update(int sourceId, const std::string& registerDate, const char* announcement) {
    const auto onSaved = onSuccess([this, announcement] {
        layers().addTips("修改成功");
        post(announcement, value());
        close();
    });
    api().update_student(studentId_, "", Sex_unknown, "", sourceId, registerDate, saving_.track(onSaved), this, true);
}
