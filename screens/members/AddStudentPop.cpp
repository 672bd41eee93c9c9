/*
 * Grows and trims one list of rows as an enrolment moves on. A typed phone number goes to lookUp:
 * a known person gets the profile rows with the bottom bar hidden, an unknown number gets the code
 * rows. Sending a code makes "next" lead to bind, and a successful bind fixes the number and puts
 * up the profile rows for save. phone_ and profile_ both work on person_. trimForm clears the
 * pointers of the code and profile rows, so a null pointer there tells the other methods that the
 * step is not on screen.
 */
#include "screens/members/AddStudentPop.h"

#include "base/util.h"
#include "screens/Screen.h"
#include "screens/sales/AddUserBuyCoursePop.h"
#include "screens/sales/PackageRows.h"
#include "ui/AddMainButtonNode.h"
#include "ui/FormChecks.h"

namespace {

AddTextFormNode* makeIndentedRow(AutoTextFieldType type) {
    return AddTextFormNode::create(type, 262, 210, 750, 112);
}

void showLock(FormField* field, bool locked) {
    // The cast gives null for a null field too, so callers may pass rows that the present step or
    // type doesn't have, such as an employee's channel.
    if (auto* row = dynamic_cast<AddTextFormNode*>(field)) row->setRightIconState(!locked);
}

}  // namespace

bool AddStudentPop::init() {
    if (!initForm(tr(Text::enrolStudent))) return false;
    nextButton_ = addBottomBar("next", "提交验证码");
    // Set before showBottomBar, which finds the bar as the parent of this button.
    nextButton_->setEnabled(false);
    showBottomBar(false);
    addFormList(bottomBarHeight);
    phone_.phoneField = addEditRow(phoneRow, "学员手机", "请输入手机号码");
    return true;
}

void AddStudentPop::setType(EnrolType type) {
    person_.type = type;
    if (!phone_.phoneField) return;
    phone_.phoneField->setLeftText(person_.isMember() ? "学员手机" : "员工手机");
    phone_.phoneField->setPlaceHolder(type == EnrolType::member ? "请输入手机号码" : "请输入手机号");
    // Only staff have a type row, and a second call must not add another.
    if (person_.isMember() || phone_.staffTypeField) return;
    phone_.staffTypeField = addRow(makeIndentedRow(AutoTextFieldType::indentedValue), "员工类型", staffTypeRow, 0);
    phone_.staffTypeField->setValue(PhoneForm::staffTypePlaceholder, true, true);
}

void AddStudentPop::setDataFormType(EnrolType type) {
    const bool member = type != EnrolType::employee;
    nextButton_->setTitle(member ? "下一步" : "完 成");
    const ProfileForm::Fields& fields = profile_.fields;
    // addProfileRows makes the channel and register date rows together, so this one test covers
    // both. Before that step, and for staff, only the button's title changes.
    if (!fields.channel) return;
    fields.channel->setLeftText(member ? "获客渠道" : "员工类型");
    fields.channel->setValue(member ? ProfileForm::channelPlaceholder : PhoneForm::staffTypePlaceholder, true, true);
    fields.channel->setVisible(member);
    fields.registerDate->setVisible(member);
}

AddTextFormNode* AddStudentPop::addEditRow(Row row, const std::string& caption, const std::string& placeholder) {
    AddTextFormNode* field = addRow(makeIndentedRow(AutoTextFieldType::edit), caption, row);
    field->setPlaceHolder(placeholder);
    field->setEditTag(row);
    field->setInputMode(row == nameRow ? EditBox::InputMode::singleLine : EditBox::InputMode::digits);
    field->setReturnType(EditBox::ReturnKey::done);
    field->setDelegate(this);
    return field;
}

void AddStudentPop::trimForm(int count) {
    // Forgotten before the rows go, so that no later callback writes to a removed row. The phone
    // row may outlive the trim, so its pointer is dropped only when its index is cut off: at index
    // 1 it survives a count of 2 but not a count of 1.
    phone_.codeField = nullptr;
    codeButton_ = nullptr;
    profile_.fields = {};
    if (formList_->getIndexWithTag(phoneRow) >= count) phone_.phoneField = nullptr;
    while (formList_->itemCount() > count) formList_->removeLastItem();
}

// The phone number

void AddStudentPop::editBoxReturn(EditBox* box) {
    if (box->tag() == phoneRow) phone_.afterReturn([this] { lookUp(); });
    // The test of codeField keeps a late return from the code box from touching the button once
    // the code row is gone.
    if (box->tag() == codeRow && phone_.codeField) nextButton_->setEnabled(!box->text().empty());
}

void AddStudentPop::lookUp() {
    // After binding, the number belongs to the person being enrolled, and a new lookup would throw
    // the profile rows away.
    if (bound_) return;
    nextButton_->setEnabled(false);
    showBottomBar(false);
    phone_.phoneField->setWarningText("");
    // An empty box counts as no number without going through readPhone. Either way the form falls
    // back to the phone step, so rows for an earlier number don't stay under a changed one.
    const auto phone = form::text(phone_.phoneField).empty() ? std::nullopt : phone_.readPhone();
    if (!phone) return trimToPhoneRow();
    phone_.lookUp(*phone, [this, phone](bool found) { found ? showKnownPerson() : showVerifyRows(*phone); });
}

void AddStudentPop::showKnownPerson() {
    showBottomBar(false);
    trimToPhoneRow();
    addProfileRows();
    Panel* prompt = addBlock(100);
    ui::addLabel(prompt, "用户已存在", style::smallMuted, anchor::middle, prompt->center());
}

void AddStudentPop::showVerifyRows(const std::string& phone) {
    // The same number entered again keeps its rows, with the countdown and any code already typed.
    // codeButton_ is null after a trim, so rows that were taken away are made anew even for the
    // same number.
    if (codeButton_ && phone == lastPhoneText_) return;
    lastPhoneText_ = phone;
    trimToPhoneRow();

    codeButton_ = RowNode::create<AddMainButtonNode>("main_btn_bg.png");
    if (!codeButton_) return;
    codeButton_->initContentView();
    codeButton_->setTextItem(tr(Text::requestCode));
    codeButton_->setAddBtnCallback("code", touchHandler());
    formList_->pushBackCustomItem(ui::listRow(codeButton_));
    phone_.codeField = addEditRow(codeRow, "验证码", "请输入验证码");
    packageRows::addGap(*formList_);
}

void AddStudentPop::onCodeSent() {
    codeSent_ = true;
    // The bar shows now, but whether its button can be tapped is left to editBoxReturn, which
    // looks at the typed code.
    showBottomBar(true);
    codeButton_->startCountdown();
}

void AddStudentPop::bind() {
    const auto phone = phone_.readPhone();
    if (!phone) return;
    // codeSent_ outlives the code row when the number is changed, so "next" can arrive here
    // without a code field. The number is then looked up instead.
    phone_.codeField ? phone_.bind(*phone, [this] { onBound(); }) : lookUp();
}

void AddStudentPop::onBound() {
    bound_ = true;
    // From here on "next" saves the profile instead of binding.
    codeSent_ = false;
    nextButton_->setTitle(person_.isMember() ? "下一步" : "完成");
    nextButton_->setEnabled(false);
    showBottomBar(true);
    // Comes before trimForm(1), which clears phoneField if the phone row isn't the first in the
    // list.
    phone_.phoneField->setEditEnabled(false);
    trimForm(1);
    addProfileRows();
}

// The profile

void AddStudentPop::addProfileRows() {
    ProfileForm::Fields& fields = profile_.fields;
    fields.name = addEditRow(nameRow, "姓名", ProfileForm::namePlaceholder);
    fields.gender = addArrowRow("性别", genderRow, ProfileForm::genderPlaceholder);
    fields.birthday = addArrowRow("生日", birthdayRow, ProfileForm::birthdayPlaceholder);
    if (person_.isMember()) {
        fields.channel = addArrowRow("获客渠道", channelRow, ProfileForm::channelPlaceholder);
        fields.registerDate = addArrowRow("注册日期", registerRow, ProfileForm::registerPlaceholder);
        // A date the member already has is kept; only an empty one becomes today.
        if (person_.student.register_time.empty()) person_.student.register_time = util::getNowDate();
    }

    // Filled at once, so that the form can be used whatever becomes of the request.
    profile_.profileComplete = person_.hasProfile();
    // A known member with a whole profile gives true && !false, so both rows are locked. With gaps
    // in the profile, or just after binding, the result is false and they can be picked.
    enrolmentLocked_ = profile_.profileComplete && !bound_;
    profile_.fill();
    onProfileChanged();
    // Staff have no channel row and so need no sources. Their profile may arrive later and change
    // the locks, hence the second onProfileChanged.
    person_.isMember() ? profile_.requestSources() : profile_.requestProfile([this] { onProfileChanged(); });
}

// Brings lock icons and button in line with person_ after a pick, a request or a save. It may run
// when the profile rows are gone: showLock passes over null fields, and the test of name leaves
// the button alone. It enables the button but never disables it.
void AddStudentPop::onProfileChanged() {
    const ProfileForm::Fields& fields = profile_.fields;
    showLock(fields.gender, profile_.locks().gender);
    showLock(fields.birthday, profile_.locks().birthday);
    showLock(fields.channel, enrolmentLocked_);
    showLock(fields.registerDate, enrolmentLocked_);
    if (fields.name && profile_.hasGenderAndBirthday()) nextButton_->setEnabled(true);
}

void AddStudentPop::save() {
    // No name row means that the profile step isn't on screen, so there is nothing to save.
    if (!profile_.fields.name) return;
    const auto finishEmployee = [this] { profile_.finishStaff(notice::refreshEmployeeList); };
    // Staff whose profile is fully locked have nothing left to send and finish without a request.
    if (!person_.isMember() && profile_.locks().all()) return finishEmployee();
    profile_.save(form::text(profile_.fields.name),
                  [this, finishEmployee] { person_.isMember() ? onMemberSaved() : finishEmployee(); });
}

void AddStudentPop::onMemberSaved() {
    // A second save leaves the name out, so a change to it would be lost.
    profile_.profileComplete = true;
    if (profile_.fields.name) profile_.fields.name->setEditEnabled(false);
    onProfileChanged();
    // The sale needs the student's id, so it opens only after the save. This form stays open
    // beneath it.
    if (auto* sale = layers().open<AddUserBuyCoursePop>()) {
        sale->setStudentId(person_.student.student_id, AddUserBuyCoursePop::Mode::afterEnrolment);
    }
}

// Taps

void AddStudentPop::onTap(const std::string& name) {
    if (name == "code") phone_.sendCode([this] { onCodeSent(); });
    if (name == "next") codeSent_ ? bind() : save();
}

void AddStudentPop::onRowSelected(int tag) {
    if (tag == genderRow) profile_.pickGender();
    if (tag == birthdayRow) profile_.pickBirthday();
    // Channel and register date share the one lock this screen keeps. Gender and birthday go
    // straight to ProfileForm, which has locks of its own.
    if (tag == channelRow && !enrolmentLocked_) profile_.pickChannel();
    if (tag == registerRow && !enrolmentLocked_) profile_.pickRegisterDate();
    // The type can't change once the number is bound.
    if (tag == staffTypeRow && !bound_) phone_.pickStaffType();
}
