// Enrolment, the wizard, and the forms for body data and targets.

#include "app/LayerPop.h"
#include "screens/members/AddStudentPop.h"
#include "screens/members/AddUserBodyPop.h"
#include "screens/members/AddUserDataPop.h"
#include "screens/members/AddUserPop.h"
#include "screens/members/AddUserTargetStepSecondPop.h"
#include "screens/members/CoursesListLayer.h"
#include "screens/members/GuideAddStudentTargetPop.h"
#include "screens/members/GuideAddUserBodyOptionalPop.h"
#include "screens/members/GuideAddUserBodyPop.h"
#include "screens/members/GuideAddUserTargetPop.h"
#include "screens/members/SettingStudentChannelPop.h"
#include "screens/members/SettingStudentRegistPop.h"
#include "screens/members/UpdateInfoPop.h"
#include "tools/drive/Demo.h"

namespace demo {
namespace {

// Opens the enrolment screens in chosen states. The table at the end pairs a screen and a variant
// name with a function; that function obtains the screen from show and then hands it a type, a
// student or measurements. Screens that share a setter use one template, with the values as
// template arguments, so a single body yields several rows. Screens that need a second call or
// fetched values have functions of their own.
constexpr int regular = 101;
constexpr int withoutData = 105;
constexpr int secondShop = 2;

// With the type as a template argument, openAs<AddUserPop, EnrolType::employee> is a function
// without parameters and can stand in the table as it is.
template <class Screen, EnrolType type>
void openAs() {
    show<Screen>().setType(type);
}

// A manager's form takes a shop besides the type, which openAs has no way to pass.
void openManagerPhone() {
    auto& step = show<AddUserPop>();
    step.setType(EnrolType::manager);
    step.setShopId(secondShop);
}

void openMemberProfile() {
    auto& step = show<AddUserDataPop>();
    step.setType(EnrolType::member);
    step.setStudentInfo({.student_id = regular});
}

void openEmployeeProfile() {
    auto& step = show<AddUserDataPop>();
    step.setType(EnrolType::employee);
    step.setCoachInfo({.coach_id = 3});
}

// In the table, guided is true together with withoutData and false together with regular, so the
// guided variants show a member other than the one being updated.
template <class Screen, int studentId, bool guided>
void openBody() {
    show<Screen>().setStudentInfo(StudentItem{.student_id = studentId}, guided);
}

template <class Screen, int studentId, bool guided>
void openTarget() {
    show<Screen>().setStudentId(studentId, guided, "", "");
}

/// The member's profile with the latest measurement.
json::Document profileOf(int studentId) {
    return fetch(&ZR::get_student_info, studentId, std::string(), 1, 0, 0, 0, 0, 0);
}

void openChannel() {
    // The screen is shown first and the profile fetched after it, since the object of a call is
    // evaluated before its arguments. The temporary document lives until the statement ends, so
    // the text is still valid during the setter.
    show<SettingStudentChannelPop>().setStudentChannel(profileOf(regular)["source"].asString(), regular);
}

void openRegisterDate() {
    show<SettingStudentRegistPop>().setStudentRegist(profileOf(regular)["register_time"].asString(), regular);
}

void openMeasurementUpdate() {
    // One fetch serves the four values below, so they belong to the same measurement.
    const json::Document profile = profileOf(regular);
    const json::View last = profile["body"];
    show<UpdateInfoPop>().setUpdateInfo(regular, last["height"].asInt(), last["weight"].asFloat(),
                                        last["bfr"].asFloat(), last["measure_date"].asString());
}

void openGirths() {
    show<GuideAddUserBodyOptionalPop>().setStudentInfo({.chest_text = "88.0", .waist_text = "75.5"});
}

// Several rows may name the same screen; the second column tells them apart, as "employee" and
// "manager" do for AddUserPop.
const Area enrolment{
    {DEMO_SCREEN(AddStudentPop), "", openAs<AddStudentPop, EnrolType::member>},
    {DEMO_SCREEN(AddStudentPop), "employee", openAs<AddStudentPop, EnrolType::employee>},
    {DEMO_SCREEN(AddStudentPop), "trial", openAs<AddStudentPop, EnrolType::trialMember>},
    {DEMO_SCREEN(AddUserBodyPop), "", openBody<AddUserBodyPop, withoutData, true>},
    {DEMO_SCREEN(AddUserBodyPop), "update", openBody<AddUserBodyPop, regular, false>},
    {DEMO_SCREEN(AddUserDataPop), "", openMemberProfile},
    {DEMO_SCREEN(AddUserDataPop), "employee", openEmployeeProfile},
    {DEMO_SCREEN(AddUserPop), "", openAs<AddUserPop, EnrolType::member>},
    {DEMO_SCREEN(AddUserPop), "employee", openAs<AddUserPop, EnrolType::employee>},
    {DEMO_SCREEN(AddUserPop), "manager", openManagerPhone},
    {DEMO_SCREEN(AddUserTargetStepSecondPop), "", openTarget<AddUserTargetStepSecondPop, withoutData, true>},
    {DEMO_SCREEN(AddUserTargetStepSecondPop), "update", openTarget<AddUserTargetStepSecondPop, regular, false>},
    {DEMO_SCREEN(CoursesListLayer), "", [] { show<CoursesListLayer>().setStudentInfo({.student_id = withoutData}); }},
    {DEMO_SCREEN(GuideAddStudentTargetPop), "", openTarget<GuideAddStudentTargetPop, regular, false>},
    {DEMO_SCREEN(GuideAddUserBodyOptionalPop), "", openGirths},
    {DEMO_SCREEN(GuideAddUserBodyPop), "", openBody<GuideAddUserBodyPop, withoutData, true>},
    {DEMO_SCREEN(GuideAddUserBodyPop), "update", openBody<GuideAddUserBodyPop, regular, false>},
    {DEMO_SCREEN(GuideAddUserTargetPop), "", openTarget<GuideAddUserTargetPop, regular, false>},
    {DEMO_SCREEN(SettingStudentChannelPop), "", openChannel},
    {DEMO_SCREEN(SettingStudentRegistPop), "", openRegisterDate},
    {DEMO_SCREEN(UpdateInfoPop), "", openMeasurementUpdate},
};

}  // namespace
}  // namespace demo
