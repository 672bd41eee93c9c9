#pragma once

#include <functional>
#include <optional>

#include "screens/members/Enrolee.h"
#include "screens/sales/NamedChoices.h"
#include "ui/PendingRequest.h"

class BaseLayer;
class FormField;

/// The first half of an enrolment: looks a phone number up, and binds a stranger to the shop by an SMS code.
/// It is a member of the screen, which lays the fields out.
class PhoneForm {
public:
    static constexpr char staffTypePlaceholder[] = "请选择员工类型";

    PhoneForm(BaseLayer& screen, Enrolee& person);

    /// Runs the function a moment after the phone box has returned.
    void afterReturn(std::function<void()> lookUp);
    /// The number in the phone field; when it is not valid, the field says so.
    std::optional<std::string> readPhone() const;
    void lookUp(const std::string& phone, std::function<void(bool found)> onAnswered);
    void sendCode(std::function<void()> onSent);
    void bind(const std::string& phone, std::function<void()> onBound);

    void pickStaffType() const;
    void showStaffType() const;

    /// Null while the screen has no such field.
    FormField* staffTypeField = nullptr;
    FormField* phoneField = nullptr;
    FormField* codeField = nullptr;

private:
    void takePerson(const std::string& phone, json::View data);

    BaseLayer& screen_;
    Enrolee& person_;
    NamedChoices staffTypes_{{StaffRole_coach, StaffRole_manager}, {"教练", "店长"}, StaffRole_coach};
    PendingRequest request_;
};
