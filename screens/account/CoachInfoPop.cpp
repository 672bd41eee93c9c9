/*
 * Shows one person's data in rows that can lead to editors, and can take a manager's role away.
 * init makes only the frame; setCoachItem stores the person, builds the rows and subscribes to the
 * profile notices. An edit comes back through such a notice, on which the row takes the new value
 * from api(). Removal goes through the server first and then through the shared shop list.
 */
#include "screens/account/CoachInfoPop.h"

#include <algorithm>

#include "screens/Screen.h"
#include "screens/account/RowStack.h"
#include "screens/account/SettingCoachBirthPop.h"
#include "screens/account/SettingCoachNamePop.h"
#include "screens/account/SettingCoachSexPop.h"

namespace {

const char* sexText(int sex) {
    // Any value other than Sex_male gives the female text.
    return sex == Sex_male ? "男" : "女";
}

}  // namespace

bool CoachInfoPop::init() {
    if (!BaseLayer::init()) return false;
    addTitleBar(tr(Text::personalInfo));
    loadPop();
    return true;
}

void CoachInfoPop::setCoachItem(const CoachItem& person, UserTypeList type, Mode mode, bool deleteVisible,
                                bool editable) {
    // The order matters: addRows reads both members, and the notice handlers use the row pointers
    // that it sets.
    person_ = person;
    editable_ = editable;
    addRows(type);
    followOwnProfile();
    if (mode == Mode::shopManager) {
        ui::addLongButton(this, "action", "删除店长", 26, touchHandler())->setVisible(deleteVisible);
    }
}

void CoachInfoPop::addRows(UserTypeList type) {
    RowStack rows(this);
    const auto add = [&](const std::string& name, AddTextFormNode* row) {
        row->setRightIcon("arrow_right.png");
        row->setRightIconState(editable_);
        // The name given here is what touchEvent gets back and edit compares.
        row->setTextFormButton(name, touchHandler());
        return rows.add(row);
    };
    auto* avatarRow = AddTextFormNode::create(AutoTextFieldType::caption, 0, 0, width(), 128);
    avatarRow->setLeftText("头像");
    avatarRow->setTextFormAvatar(person_.coach_id, person_.avatar,
                                 type == UserType_manager ? AvatarKind_shop : AvatarKind_coach);
    add("head", avatarRow);
    nameRow_ = add("name", valueRow("姓名", person_.nickname));
    sexRow_ = add("sex", valueRow("性别", sexText(person_.sex)));
    birthdayRow_ = add("birth", valueRow("生日", person_.birthday));
}

void CoachInfoPop::followOwnProfile() {
    observe(notice::updateCoachName, [this] { nameRow_->setValue(api().getNickname(), true, false); });
    observe(notice::updateCoachGender, [this] { sexRow_->setValue(sexText(api().getGender()), true, false); });
    observe(notice::updateCoachBirth, [this] { birthdayRow_->setValue(api().getBirthday(), true, false); });
}

void CoachInfoPop::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == backButtonName) close();
    if (name == "action") removeManager();
    if (editable_) edit(name);
}

void CoachInfoPop::edit(const std::string& rowName) {
    if (rowName == "head") logic().getImageFrom();
    if (rowName == "sex") layers().showLayerWithIndex(SettingCoachSexPop::number, true);
    if (rowName == "birth") layers().showLayerWithIndex(SettingCoachBirthPop::number, true);
    if (rowName != "name") return;
    if (auto* editor = layers().open<SettingCoachNamePop>()) {
        // The notice passed on is the one that nameRow_ listens to in followOwnProfile.
        editor->setEditType(0, SettingCoachNamePop::Type::nickname, nameRow_->getTextValue(), "请输入姓名",
                            notice::updateCoachName, "更改姓名");
    }
}

void CoachInfoPop::removeManager() {
    // A second tap while the first removal is under way sends nothing.
    if (request_.isPending()) return;
    const auto onRemoved = onSuccess([this] { onManagerRemoved(); });
    api().del_shop_manager(shopId_, person_.coach_id, request_.track(onRemoved), this, true);
}

void CoachInfoPop::onManagerRemoved() {
    const auto shop = std::ranges::find(logic().shopList, shopId_, &ShopInfo::shop_id);
    if (shop == logic().shopList.end()) return;
    const auto isShown = [this](const MasterInfo& manager) { return manager.shop_manager_id == person_.coach_id; };
    // The list in logic() is changed in place. With managers 4, 7 and 9 and person 7, one entry
    // goes and the page closes; if none matched, no notice is posted and the page stays open.
    if (std::erase_if(shop->shop_manager_list, isShown) == 0) return;
    post(notice::refreshMasterList);
    close();
}
