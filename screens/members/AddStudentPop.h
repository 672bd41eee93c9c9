#pragma once

#include "screens/members/FormLayer.h"
#include "screens/members/PhoneForm.h"
#include "screens/members/ProfileForm.h"

class AddMainButtonNode;

/// Enrols a member or an employee on one screen, whose rows follow the steps: phone number, SMS code, profile.
class AddStudentPop : public FormLayer, public engine::EditBoxDelegate {
public:
    static const LayerPop number;
    static AddStudentPop* create() { return engine::create<AddStudentPop>(); }
    bool init() override;
    void viewWillAppear() override { phone_.showStaffType(); }
    void editBoxReturn(EditBox* box) override;

    void setType(EnrolType type);
    /// Words the channel row and the button for the type.
    void setDataFormType(EnrolType type);

private:
    enum Row { phoneRow = 1, codeRow, nameRow, genderRow, birthdayRow, channelRow, registerRow, staffTypeRow };

    AddTextFormNode* addEditRow(Row row, const std::string& caption, const std::string& placeholder);
    void showBottomBar(bool visible) { nextButton_->parent()->setVisible(visible); }
    /// Leaves that many rows.
    void trimForm(int count);
    void trimToPhoneRow() { trimForm(phone_.staffTypeField ? 2 : 1); }

    void lookUp();
    void showKnownPerson();
    void showVerifyRows(const std::string& phone);
    void onCodeSent();
    void bind();
    void onBound();

    void addProfileRows();
    void onProfileChanged();
    void save();
    void onMemberSaved();

    void onTap(const std::string& name) override;
    void onRowSelected(int tag) override;

    Enrolee person_;
    PhoneForm phone_{*this, person_};
    ProfileForm profile_{*this, person_, [this] {
                             edited_ = true;
                             onProfileChanged();
                         }};
    std::string lastPhoneText_;  ///< The number for which the verification rows were made.
    bool codeSent_ = false;      ///< While true, "next" binds; else it saves.
    bool bound_ = false;
    bool enrolmentLocked_ = true;  ///< Whether channel and register date are only shown.

    Button* nextButton_ = nullptr;
    AddMainButtonNode* codeButton_ = nullptr;
};
