/*
 * Shows and saves the profile of the person held in person_, then sends each type its own way. The
 * opener calls setType first and then hands over the member or the staff record, which fills the
 * fields; viewWillAppear asks the server for the rest. "next" saves and leads to goOn: a member
 * moves to the course list, an employee finishes, and a manager is first added to the shop. The
 * skip button takes a member's record straight to the body step.
 */
#include "screens/members/AddUserDataPop.h"

#include "base/util.h"
#include "screens/Screen.h"
#include "screens/members/AddUserBodyPop.h"
#include "screens/members/CoursesListLayer.h"
#include "ui/AutoTextField.h"

bool AddUserDataPop::init() {
    if (!initForm(tr(Text::basicInfo))) return false;
    // The fields must exist before fill, and before the opener's setType, which writes to them
    // without a null test.
    addFields();
    nextButton_ = addWizardButton("next", "下一步");
    profile_.fill();
    return true;
}

void AddUserDataPop::addFields() {
    constexpr float pitch = 125;
    ProfileForm::Fields& fields = profile_.fields;
    fields.name =
        ui::place(this, AutoTextField::create(AutoTextFieldType::edit, 420, -59), {center().x, getTopY() - 100});
    fields.name->setLeftText("姓名");
    fields.name->setPlaceHolder(ProfileForm::namePlaceholder);
    fields.name->setInputMode(EditBox::InputMode::singleLine);
    fields.name->setReturnType(EditBox::ReturnKey::done);
    // Each field hangs one pitch below the one before, so moving the name field moves the whole
    // column.
    fields.gender = addPickedField(this, "性别", "gender", fields.name->y() - pitch);
    fields.birthday = addPickedField(this, "生日", "birth", fields.gender->y() - pitch);
    fields.channel = addPickedField(this, "获客渠道", "channel", fields.birthday->y() - pitch);
    fields.registerDate = addPickedField(this, "注册日期", "regist", fields.channel->y() - pitch);
}

void AddUserDataPop::setType(EnrolType type) {
    person_.type = type;
    profile_.fields.channel->setVisible(person_.isMember());
    profile_.fields.registerDate->setVisible(person_.isMember());
    nextButton_->setTitle(person_.isMember() ? "下一步" : "完 成");
}

// Both fill the fields at once, so that the form can be used whatever becomes of its requests.

void AddUserDataPop::setCoachInfo(const CoachItem& staff) {
    person_.staff = staff;
    profile_.fill();
}

void AddUserDataPop::setStudentInfo(const StudentItem& student) {
    person_.student = student;
    // Today replaces whatever date the record brought, and must be set before fill shows it.
    person_.student.register_time = util::getNowDate();
    profile_.profileComplete = person_.hasProfile();
    profile_.fill();
}

void AddUserDataPop::viewWillAppear() {
    if (!person_.isMember()) return profile_.requestProfile();
    // The profile request waits for the sources, and is left out when the record handed over was
    // already complete.
    profile_.requestSources([this] {
        if (!profile_.profileComplete) profile_.requestProfile();
    });
}

void AddUserDataPop::onTap(const std::string& name) {
    if (name == "gender") profile_.pickGender();
    if (name == "birth") profile_.pickBirthday();
    if (name == "channel") profile_.pickChannel();
    if (name == "regist") profile_.pickRegisterDate();
    if (name == "next") next();
    if (name == "RightButton") {
        if (auto* step = layers().open<AddUserBodyPop>()) step->setStudentInfo(person_.student, true);
    }
}

void AddUserDataPop::next() {
    // Staff with a fully locked profile have nothing to save. This way skips the pending test
    // below, which is why addManager tests again.
    if (!person_.isMember() && profile_.locks().all()) return goOn();
    // A second tap while the manager is being added must not save the profile again.
    if (addingManager_.isPending()) return;
    profile_.save(profile_.fields.name->getEditTextValue(), [this] {
        // The saved profile can change the employee list, while finishStaff later posts only the
        // notice for the master list.
        if (person_.type == EnrolType::manager) post(notice::refreshEmployeeList);
        goOn();
    });
}

void AddUserDataPop::goOn() {
    // Tested first, because the next line would finish a manager's wizard without
    // add_shop_manager.
    if (person_.type == EnrolType::manager) return addManager();
    if (!person_.isMember()) return profile_.finishStaff(notice::refreshEmployeeList);
    if (auto* step = layers().open<CoursesListLayer>()) step->setStudentInfo(person_.student);
}

void AddUserDataPop::addManager() {
    if (addingManager_.isPending()) return;
    const auto onAdded = onSuccess([this] {
        // The local list is brought up to date before finishStaff posts the notice, so that
        // whoever redraws on it finds the manager there.
        listManager();
        profile_.finishStaff(notice::refreshMasterList);
    });
    api().add_shop_manager(person_.shopId, person_.staff.coach_id, addingManager_.track(onAdded), this, true);
}

// Enters the new manager in the shop list kept in memory. Someone already listed is only renamed:
// if coach 7 is there, no second 7 is added. An unknown shop id changes nothing.
void AddUserDataPop::listManager() const {
    const CoachItem& staff = person_.staff;
    for (ShopInfo& shop : logic().shopList) {
        if (shop.shop_id != person_.shopId) continue;
        std::vector<MasterInfo>& managers = shop.shop_manager_list;
        auto manager = std::ranges::find(managers, staff.coach_id, &MasterInfo::shop_manager_id);
        // insert may move the vector's storage, so the iterator has to be taken anew from its
        // result.
        if (manager == managers.end()) manager = managers.insert(manager, {.shop_manager_id = staff.coach_id});
        manager->nickname = staff.nickname;
    }
}
