/*
 * Takes an enrolment from a typed phone number to a bound person. Whether the person is a member
 * or staff decides which request a step sends, and both a found and a newly bound person end up in
 * the shared Enrolee through takePerson(). sendCode() and bind() share one PendingRequest, so
 * neither starts while the other is waiting.
 */
#include "screens/members/PhoneForm.h"

#include "app/PickerAnswer.h"
#include "base/regexmatch.h"
#include "screens/Screen.h"
#include "ui/BaseLayer.h"
#include "ui/FormChecks.h"
#include "ui/FormField.h"

namespace {

constexpr float lookUpDelay = 0.1f;
constexpr int staffTypePickerTag = 1536;

std::optional<std::string> readChecked(FormField* field, bool (*isValid)(std::string), const char* warning) {
    if (!field) return {};
    // The old warning is cleared first, so a corrected entry no longer shows it. A null field
    // gives the same empty result as an invalid one.
    field->setWarningText("");
    return form::checked(field, isValid, warning, warning);
}

}  // namespace

PhoneForm::PhoneForm(BaseLayer& screen, Enrolee& person) : screen_(screen), person_(person) {
    screen.observe(notice::updateUserType, [this](const Payload& answer) {
        const auto index = pickedIndex(answer, staffTypes_.ids.size());
        if (!index || !staffTypeField) return;
        // The answer is a position in the list, not a role: position 1 selects StaffRole_manager.
        staffTypes_.pickedId = staffTypes_.ids[*index];
        showStaffType();
    });
}

void PhoneForm::pickStaffType() const {
    staffTypes_.showPicker(staffTypePickerTag, notice::updateUserType);
}

void PhoneForm::showStaffType() const {
    if (staffTypeField) staffTypeField->setValue(staffTypes_.pickedName(), true, false);
}

void PhoneForm::afterReturn(std::function<void()> lookUp) {
    screen_.run(action::sequence({action::delay(lookUpDelay), action::call(screen_.guarded(std::move(lookUp)))}));
}

std::optional<std::string> PhoneForm::readPhone() const {
    return readChecked(phoneField, regexmatch::checkMobilePhone, "手机号格式错误");
}

void PhoneForm::lookUp(const std::string& phone, std::function<void(bool)> onAnswered) {
    logic().clearAllStudentCache();
    const auto onReply = screen_.onReply([this, phone, onAnswered](const Reply& reply) {
        // A refusal clears the person, so no data of an earlier lookup stays behind. The caller is
        // told only afterwards and can rely on the updated person.
        reply.ok() ? takePerson(phone, reply.data) : person_.clear();
        onAnswered(reply.ok());
    });
    if (person_.isMember()) {
        api().get_student_info(0, phone, 1, 0, 0, 0, 0, 0, onReply, &screen_, true);
    } else {
        api().get_staff_info(0, phone, 0, 0, 0, onReply, &screen_, true);
    }
}

void PhoneForm::takePerson(const std::string& phone, json::View data) {
    person_.clear();
    // The account comes from the number that was looked up or bound, and is set after clear() and
    // before the reply is read.
    person_.student.account = phone;
    person_.read(data);
}

void PhoneForm::sendCode(std::function<void()> onSent) {
    const auto phone = readPhone();
    if (!phone || request_.isPending()) return;
    const auto onReply = screen_.onReply([this, onSent](const Reply& reply) {
        // The screen may have dropped its fields while the request was running, so they are
        // checked again when the reply arrives.
        if (!phoneField || !codeField) return;
        if (reply.ok()) onSent();
        // A refusal is shown at the field it concerns, depending on its code.
        if (reply.code == form::phoneRefused) phoneField->setWarningText(reply.message);
        if (form::isCodeRefused(reply.code)) codeField->setWarningText(reply.message);
    });
    const SMSType purpose = person_.isMember() ? SMSType_bindStudent : SMSType_bindStaff;
    api().student_bind_code(*phone, purpose, request_.track(onReply), &screen_, true);
}

void PhoneForm::bind(const std::string& phone, std::function<void()> onBound) {
    const auto code = readChecked(codeField, regexmatch::checkVerifyCode, "验证码格式错误");
    if (!code || request_.isPending()) return;
    const auto onDone = request_.track(screen_.onSuccess([this, phone, onBound](json::View data) {
        takePerson(phone, data);
        onBound();
    }));
    // Holds the arguments that all four cases share. Capturing by reference works because the
    // lambda is called before bind() returns, whereas onDone outlives the call and copies what it
    // needs.
    const auto send = [&](int shopId, RoleType role, int staffRole, int coachId) {
        api().bind_student(shopId, phone, *code, role, staffRole, coachId, onDone, &screen_, true);
    };
    switch (person_.type) {
        case EnrolType::member: return send(api().getShopID(), RoleType_student, 0, 0);
        // A trial member differs from a member by the role and by a last argument of 1 instead of
        // 0.
        case EnrolType::trialMember: return send(api().getShopID(), RoleType_coachStudent, 0, 1);
        case EnrolType::employee: return send(api().getShopID(), RoleType_staff, staffTypes_.pickedId, 0);
        // A manager is bound to the shop chosen for the person, not to the current one.
        case EnrolType::manager: return send(person_.shopId, RoleType_staff, StaffRole_manager, 0);
    }
}
