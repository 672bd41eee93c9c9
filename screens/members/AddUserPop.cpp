/*
 * Finds out by phone number whether a person is known, and opens the profile step either at once
 * or after an SMS code is bound. The code field's visibility is the state of the screen: hidden,
 * "next" looks the number up; visible, it binds number and code. phone_ fills person_, which is
 * then handed to AddUserDataPop.
 */
#include "screens/members/AddUserPop.h"

#include "screens/Screen.h"
#include "screens/members/AddUserDataPop.h"
#include "ui/AutoTextField.h"

bool AddUserPop::init() {
    if (!initForm(tr(Text::addStudent))) return false;
    addFields();
    nextButton_ = addWizardButton("next", "下一步");
    // Stays disabled until a code was sent or a known person was found.
    nextButton_->setEnabled(false);
    // Comes after addFields, as it words the phone field and shows or hides the type field.
    setType(EnrolType::member);
    return true;
}

void AddUserPop::addFields() {
    phone_.staffTypeField = addPickedField(this, "员工类型", "type", center().y + 315);
    phone_.staffTypeField->setValue(PhoneForm::staffTypePlaceholder, true, true);

    phone_.phoneField = addNumberField(336, center().y + 190);
    phone_.phoneField->setDelegate(this);

    AutoTextField* code = addNumberField(260, phone_.phoneField->y() - 125);
    code->setLeftText("验证码");
    code->setPlaceHolder("6位验证码");
    code->enableVerifyCode(guarded([this] { sendCode(); }));
    code->setSendSMSVisible(true);
    // Shown only when a lookup finds nobody.
    code->setVisible(false);
    phone_.codeField = code;
}

AutoTextField* AddUserPop::addNumberField(float editWidth, float y) {
    auto* field = ui::place(this, AutoTextField::create(AutoTextFieldType::edit, editWidth, 0), {center().x, y});
    field->setInputMode(EditBox::InputMode::digits);
    field->setReturnType(EditBox::ReturnKey::done);
    return field;
}

void AddUserPop::setType(EnrolType type) {
    const auto word = [this](Text::Id title, const char* caption, const char* placeholder) {
        setTitleText(tr(title));
        phone_.phoneField->setLeftText(caption);
        phone_.phoneField->setPlaceHolder(placeholder);
    };
    person_.type = type;
    if (person_.isMember()) word(Text::addStudent, "学员手机", "请输入学员手机号");
    if (type == EnrolType::employee) word(Text::addEmployee, "员工手机", "请输入员工手机号");
    if (type == EnrolType::manager) word(Text::addManager, "店长手机", "请输入店长手机号");
    phone_.staffTypeField->setVisible(type == EnrolType::employee);
}

void AddUserPop::onTap(const std::string& name) {
    if (name == "type") phone_.pickStaffType();
    if (name == "next") next();
}

void AddUserPop::editBoxReturn(EditBox*) {
    // The phone field alone has this pop as its delegate, so the box needn't be told apart.
    phone_.afterReturn([this] { lookUp(); });
}

void AddUserPop::lookUp() {
    const auto phone = phone_.readPhone();
    if (!phone) return;
    // Hidden before the request goes out, so that a tap on "next" meanwhile looks up again and
    // can't bind the new number with a code typed for the old one.
    phone_.codeField->setVisible(false);
    // A known person needs no code and goes straight to the profile.
    phone_.lookUp(*phone, [this](bool found) { found ? openProfileStep() : phone_.codeField->setVisible(true); });
}

void AddUserPop::sendCode() {
    phone_.sendCode([this] {
        phone_.codeField->startCountdown();
        nextButton_->setEnabled(true);
    });
}

void AddUserPop::next() {
    if (!phone_.codeField->isVisible()) return lookUp();
    if (const auto phone = phone_.readPhone()) phone_.bind(*phone, [this] { openProfileStep(); });
}

void AddUserPop::openProfileStep() {
    // Lets the coach go on again after coming back from the profile step, also when no code was
    // ever sent.
    nextButton_->setEnabled(true);
    // A tap on "next" that also ends the typing looks the number up twice.
    auto* step = isOnTop() ? layers().open<AddUserDataPop>() : nullptr;
    // The second of two lookups ends here: the step opened by the first covers this pop, so
    // isOnTop is false.
    if (!step) return;
    // An opener may have raised this step above its own number.
    step->setZOrder(std::max(step->zOrder(), zOrder() + 1));
    step->setType(person_.type);
    if (person_.isMember()) return step->setStudentInfo(person_.student);
    step->setShopId(person_.shopId);
    step->setCoachInfo(person_.staff);
}
