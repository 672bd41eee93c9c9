/*
 * Builds the registration form and checks what is typed into it. Taps arrive in `touchEvent` by
 * button name and lead to closing, toggling the agreement or `checkForm`. The fields and their
 * set-up come from the base class, and the agreement box is placed relative to the last of them,
 * so the fields have to be added first.
 */
#include "screens/account/RegistLayer.h"

#include "base/regexmatch.h"
#include "screens/Screen.h"
#include "ui/FormChecks.h"

namespace {

/// Unlike the other forms, this one has no warning of its own for an empty field.
bool isValid(FormField* field, bool (*rule)(std::string), Text::Id warning) {
    // The checked text itself is dropped; callers need only know whether the field passed.
    return form::checked(field, rule, tr(warning), tr(warning)).has_value();
}

}  // namespace

bool RegistLayer::init() {
    if (!BaseLayer::init()) return false;
    addTitleBar("");
    loadPop();
    ui::addImage(this, "logo.png", anchor::middle, center() + Vec2(0, 250))->setScale(0.7f);
    addFields();
    addAgreement();
    addRegisterButton();
    return true;
}

void RegistLayer::addFields() {
    // Each field lies above the next, into which its warning reaches.
    const auto addField = [this](int row, float editWidth) {
        // Rows are 105 apart: row 0 lies 190 above the centre and row 3 lies 190 - 315 = -125,
        // that is, below it. The z-order falls from 4 to 1 at the same time.
        return ui::place(this, AutoTextField::create(AutoTextFieldType::edit, editWidth, 0),
                         center() + Vec2(0, 190 - 105 * row), 4 - row);
    };
    phone_ = addField(0, 336);
    code_ = addField(1, 260);
    password_ = addField(2, 336);
    confirmation_ = addField(3, 336);
    // Only now are all four pointers set, which `setUpFields` relies on.
    setUpFields(Text::choosePassword);
}

void RegistLayer::addAgreement() {
    // The ticked picture matches the initial `agreed_` of true; change one and the other must
    // follow.
    checkBox_ = ui::addButton(this, {.name = "agree", .picture = "check_select.png", .anchor = anchor::middleLeft},
                              touchHandler());
    // This image is made just to measure it. The box is then kept far enough below the last field
    // for a warning to fit: with the field at 300 and 80 high, a box of 40 and an icon of 30, y is
    // 300 - 40 - 40 - 30 = 190.
    const float warningHeight = ImageView::create("warning_icon.png")->height();
    checkBox_->setPosition(
        {0.075 * width(), confirmation_->y() - confirmation_->height() / 2 - checkBox_->height() - warningHeight});
    ui::addLabel(this, tr(Text::agreement), style::plainBodyWarning, anchor::middleLeft,
                 checkBox_->position() + Vec2(1.5 * checkBox_->width(), 0))
        ->onTap([] { logic().showAgreeView(); });
}

void RegistLayer::addRegisterButton() {
    ui::addButton(this,
                  {.name = "regist",
                   .picture = "btn_read_normal.png",
                   .pressed = "btn_read_pressed.png",
                   .size = Size(0.85 * width(), 0),
                   .title = tr(Text::signUp),
                   .style = style::plainBodyWhite,
                   .position = center() - Vec2(0, 320)},
                  touchHandler());
}

void RegistLayer::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == backButtonName) close();
    if (name == "agree") toggleAgreement();
    if (name == "regist") checkForm();
}

void RegistLayer::toggleAgreement() {
    // The flag is what `checkForm` reads, and the picture merely follows it.
    agreed_ = !agreed_;
    checkBox_->setPictures(agreed_ ? "check_select.png" : "check_normal.png");
}

void RegistLayer::sendSMS() {
    form::clearWarnings({phone_});
    isValid(phone_, regexmatch::checkMobilePhone, Text::invalidPhone);
}

void RegistLayer::checkForm() {
    clearWarnings();
    // `&&` stops at the first field that fails, so later fields get no warning until the earlier
    // ones are right.
    const bool valid = isValid(phone_, regexmatch::checkMobilePhone, Text::invalidPhone) &&
                       isValid(code_, regexmatch::checkVerifyCode, Text::invalidCode) &&
                       isValid(password_, regexmatch::checkPassword, Text::invalidPassword) &&
                       form::repeats(confirmation_, form::text(password_), tr(Text::passwordsDiffer));
    // The tip waits for valid fields, so it never appears together with a field's warning.
    if (valid && !agreed_) layers().addTips(tr(Text::agreementRequired));
}

void RegistLayer::onSendCodeDone(const Reply& reply) {
    reply.ok() ? code_->startCountdown() : showRefusal(reply, form::phoneRefused);
}

void RegistLayer::onRegistDone(const Reply& reply) {
    if (reply.ok()) logic().checkLoginBindStatus();
}
