/*
 * Signs the user in with a phone number and a password. A tap on the login button runs `signIn`,
 * which checks the fields in turn and sends the request only when both pass; the reply comes back
 * to `onLoginDone`. Success is handed to the shared logic, which decides where the user goes next,
 * while a refused account is shown under the phone field.
 */
#include "screens/account/LoginLayer.h"

#include "screens/Screen.h"
#include "screens/account/ResetPasswordLayer.h"
#include "ui/AutoTextField.h"
#include "ui/FormChecks.h"

bool LoginLayer::init() {
    if (!BaseLayer::init()) return false;
    ui::addImage(this, "login_bg.png", anchor::middle, center());
    loadPop();
    addFields();
    addButtons();
    return true;
}

void LoginLayer::addFields() {
    phone_ = addField(Text::phone, Text::phoneHint, center() + Vec2(0, 111));
    phone_->setInputMode(EditBox::InputMode::digits);
    // Prefills the account known to the session, so that a returning user need not type it again.
    phone_->setEditTextValue(api().getAccountID());

    // Placed relative to the phone field: 111 above the centre less 115 puts it 4 below.
    password_ = addField(Text::password, Text::passwordHint, phone_->position() - Vec2(0, 115));
    password_->setInputFlag(FormField::InputFlag::password);
}

AutoTextField* LoginLayer::addField(int captionId, int placeholderId, Vec2 position) {
    auto* field = ui::place(this, AutoTextField::create(AutoTextFieldType::loginEdit, 336, 0), position);
    field->setLeftTextWithLanguageID(captionId);
    field->setPlaceHolderWithLanguageID(placeholderId);
    field->setReturnType(EditBox::ReturnKey::done);
    return field;
}

void LoginLayer::addButtons() {
    const auto* login = ui::addButton(this,
                                      {.name = "login",
                                       .picture = "login_button.png",
                                       .size = Size(0.85 * width(), 0),
                                       .title = "登 录",
                                       .style = style::plainLargeWhite,
                                       .position = center() - Vec2(0, 157)},
                                      touchHandler());
    constexpr Size resetSize{150, 60};
    ui::addButton(this,
                  {.name = "reset",
                   .size = resetSize,
                   .title = "忘记密码",
                   .style = style::bodyAccent,
                   .position = login->position() - Vec2(0, login->height() + resetSize.height / 2)},
                  touchHandler());
}

void LoginLayer::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == "login") signIn();
    if (name == "reset") layers().showLayerWithIndex(ResetPasswordLayer::number, true);
}

void LoginLayer::signIn() {
    // Old warnings go first, or a field corrected since the last attempt would still show one.
    form::clearWarnings({phone_, password_});
    // An empty result means that the check failed. Returning at once leaves the password
    // unchecked, so one tap warns about one field at most.
    const auto phone = form::phone(phone_);
    if (!phone) return;
    const auto password = form::password(password_, "请输入密码", Text::invalidLoginPassword);
    if (!password) return;
    api().login(*phone, *password, onReply([this](const Reply& reply) { onLoginDone(reply); }), this, true);
}

void LoginLayer::onLoginDone(const Reply& reply) {
    if (reply.ok()) logic().checkLoginBindStatus();
    // Compares the code rather than `ok()`, because other failures are not about the phone number
    // and must not be shown under it.
    if (reply.code == form::accountRefused) phone_->setWarningText(reply.message);
}
