/*
 * Edits one line of text that is either the user's nickname or a shop's name. After creating the
 * layer, the caller uses `setEditType` to choose which, along with the texts and the notice for a
 * successful save. Typing enables saving, but the rules for a name are applied only in `save`,
 * which branches on the type.
 */
#include "screens/account/SettingCoachNamePop.h"

#include "base/regexmatch.h"
#include "screens/Screen.h"
#include "ui/FormChecks.h"

bool SettingCoachNamePop::init() {
    if (!BaseLayer::init()) return false;
    addFrame(tr(Text::editName));
    addField();
    return true;
}

void SettingCoachNamePop::addField() {
    field_ = addRow(AutoTextFieldType::nameEdit, 562);
    field_->setDelegate(this);
    field_->enableDeleteTextBtn("delete_text_btn.png", 1, touchHandler());
    field_->setDeleteBtnVisible(false);
    field_->setPlaceHolder("请输入姓名");
    field_->setEditTextValue(" ");
    field_->setReturnType(EditBox::ReturnKey::done);
}

// Call it after `init`, which makes the field. `shopId` matters only for a shop's name; the
// nickname path does not read it.
void SettingCoachNamePop::setEditType(int shopId, Type type, const std::string& value, const std::string& placeholder,
                                      const std::string& notification, const std::string& title) {
    shopId_ = shopId;
    type_ = type;
    notification_ = notification;
    setTitleText(title);
    field_->setPlaceHolder(placeholder);
    field_->setEditTextValue(value);
}

void SettingCoachNamePop::editBoxTextChanged(EditBox*, const std::string& text) {
    field_->setDeleteBtnVisible(!text.empty());
    // Any edit enables saving, even one that empties the field; whether the text is acceptable is
    // settled on saving.
    setDoneEnabled(true);
}

void SettingCoachNamePop::touchEvent(Node* sender, TouchPhase phase) {
    ValueEditorLayer::touchEvent(sender, phase);
    if (ui::tappedName(sender, phase) != "DeleteTextBtn") return;
    // Empties the field and hides the delete button here, so the result does not depend on a
    // text-change callback.
    field_->setEditTextValue("");
    field_->setDeleteBtnVisible(false);
}

void SettingCoachNamePop::save() {
    form::clearWarnings({field_});
    if (type_ == Type::nickname) saveNickname();
    if (type_ == Type::shopName) saveShopName();
}

void SettingCoachNamePop::saveNickname() {
    const std::string name = form::text(field_);
    // A name that breaks the rule gets a warning and no request is sent.
    if (!regexmatch::checkNickname(name)) return field_->setWarningText(tr(Text::invalidName));
    api().update_user(name, Sex_unknown, "", onSaved(notification_), this, true);
}

void SettingCoachNamePop::saveShopName() {
    const std::string name = form::text(field_);
    if (!regexmatch::checkShopname(name)) return field_->setWarningText(tr(Text::invalidShopName));
    // The notice carries both the id and the new name, so that observers know which shop changed:
    // shop 12 renamed to Studio gives "12|Studio".
    const auto onRenamed = onSaved(notification_, format("%d|%s", shopId_, name.c_str()));
    api().update_shop(shopId_, name, name, "", "", "", "", "", "", onRenamed, this, true);
}
