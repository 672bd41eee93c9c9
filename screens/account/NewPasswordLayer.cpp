/*
 * Gives the four fields shared by the password forms their captions, keyboards and masking, and
 * puts warnings under them. A subclass creates and places the fields before it calls
 * `setUpFields`, as nothing here tests them for null.
 */
#include "screens/account/NewPasswordLayer.h"

#include "ui/FormChecks.h"

namespace {

void describe(FormField* field, int captionId, int placeholderId) {
    field->setLeftTextWithLanguageID(captionId);
    field->setPlaceHolderWithLanguageID(placeholderId);
    field->setReturnType(EditBox::ReturnKey::done);
}

}  // namespace

void NewPasswordLayer::setUpFields(int passwordCaptionId) {
    describe(phone_, Text::phone, Text::phoneHint);
    describe(code_, Text::code, Text::codeHint);
    describe(password_, passwordCaptionId, Text::passwordHint);
    describe(confirmation_, Text::repeatPassword, Text::repeatPasswordHint);
    for (auto* field : {phone_, code_}) field->setInputMode(EditBox::InputMode::digits);
    for (auto* field : {password_, confirmation_}) field->setInputFlag(FormField::InputFlag::password);
    code_->enableVerifyCode(guarded([this] { sendSMS(); }));
    code_->setSendSMSVisible(true);
}

void NewPasswordLayer::clearWarnings() {
    form::clearWarnings({phone_, code_, password_, confirmation_});
}

// The code for a refused phone number differs between the forms, so the caller passes its own. A
// reply that matches neither test leaves the fields unchanged.
void NewPasswordLayer::showRefusal(const Reply& reply, int phoneRefusal) {
    if (reply.code == phoneRefusal) phone_->setWarningText(reply.message);
    if (form::isCodeRefused(reply.code)) code_->setWarningText(reply.message);
}
