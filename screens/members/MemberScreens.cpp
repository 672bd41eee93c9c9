/*
 * Gives the screens of the member area their numbers and lists the same screens in one table. A
 * new screen needs three entries here: the include of its header, the definition of its number and
 * a row in memberScreens(). The full headers are included because both the definitions and the
 * screen<>() template work on the classes themselves. Base classes such as MemberSettingPop have
 * no number and no row, as only their concrete subclasses are listed.
 */
#include "app/LayerPop.h"
#include "screens/Screens.h"
#include "screens/members/AddStudentPop.h"
#include "screens/members/AddUserBodyPop.h"
#include "screens/members/AddUserDataPop.h"
#include "screens/members/AddUserPhotoPop.h"
#include "screens/members/AddUserPop.h"
#include "screens/members/AddUserTargetStepSecondPop.h"
#include "screens/members/CoursesListLayer.h"
#include "screens/members/ExperienceStudentListLayer.h"
#include "screens/members/GuideAddStudentTargetPop.h"
#include "screens/members/GuideAddUserBodyOptionalPop.h"
#include "screens/members/GuideAddUserBodyPop.h"
#include "screens/members/GuideAddUserPhotoPop.h"
#include "screens/members/GuideAddUserTargetPop.h"
#include "screens/members/HistoryInfoPop.h"
#include "screens/members/SettingStudentChannelPop.h"
#include "screens/members/SettingStudentRegistPop.h"
#include "screens/members/StudentClassHistoryPop.h"
#include "screens/members/StudentDataInfoPop.h"
#include "screens/members/StudentDetailInfoPop.h"
#include "screens/members/StudentHistoryDataPop.h"
#include "screens/members/StudentInfoPop.h"
#include "screens/members/StudentListMgrLayer.h"
#include "screens/members/UpdateInfoPop.h"
#include "screens/members/UserInfoPop.h"
#include "screens/members/UserPhotoWallLayer.h"

// The number of each screen of this area.
const LayerPop AddStudentPop::number = LayerPop_AddStudentPop;
// The class name before `::number` ties the definition to the static member that the class
// declares. Without it the line would define an unrelated constant, and uses of the member would
// fail to link.
const LayerPop AddUserBodyPop::number = LayerPop_AddUserBodyPop;
const LayerPop AddUserDataPop::number = LayerPop_AddUserDataPop;
const LayerPop AddUserPhotoPop::number = LayerPop_AddUserPhotoPop;
// ProfileForm::finishStaff() finds the phone step among the open layers by this number.
const LayerPop AddUserPop::number = LayerPop_AddUserPop;
const LayerPop AddUserTargetStepSecondPop::number = LayerPop_AddUserTargetStepSecondPop;
const LayerPop CoursesListLayer::number = LayerPop_CoursesListLayer;
const LayerPop ExperienceStudentListLayer::number = LayerPop_ExperienceStudentListLayer;
const LayerPop GuideAddStudentTargetPop::number = LayerPop_GuideAddStudentTargetPop;
const LayerPop GuideAddUserBodyOptionalPop::number = LayerPop_GuideAddUserBodyOptionalPop;
const LayerPop GuideAddUserBodyPop::number = LayerPop_GuideAddUserBodyPop;
const LayerPop GuideAddUserPhotoPop::number = LayerPop_GuideAddUserPhotoPop;
const LayerPop GuideAddUserTargetPop::number = LayerPop_GuideAddUserTargetPop;
const LayerPop HistoryInfoPop::number = LayerPop_HistoryInfoPop;
// This pop and SettingStudentRegistPop share a base class, yet each declares and defines a number
// of its own, so the two can be told apart.
const LayerPop SettingStudentChannelPop::number = LayerPop_SettingStudentChannelPop;
const LayerPop SettingStudentRegistPop::number = LayerPop_SettingStudentRegistPop;
const LayerPop StudentClassHistoryPop::number = LayerPop_StudentClassHistoryPop;
const LayerPop StudentDataInfoPop::number = LayerPop_StudentDataInfoPop;
const LayerPop StudentDetailInfoPop::number = LayerPop_StudentDetailInfoPop;
const LayerPop StudentHistoryDataPop::number = LayerPop_StudentHistoryDataPop;
const LayerPop StudentInfoPop::number = LayerPop_StudentInfoPop;
const LayerPop StudentListMgrLayer::number = LayerPop_StudentListMgrLayer;
const LayerPop UpdateInfoPop::number = LayerPop_UpdateInfoPop;
const LayerPop UserInfoPop::number = LayerPop_UserInfoPop;
const LayerPop UserPhotoWallLayer::number = LayerPop_UserPhotoWallLayer;

// Builds the table anew on each call and returns it by value, one row per screen type in the order
// of the definitions above. A screen that has a number but no row still compiles, yet is absent
// from the result, so keep the two lists in step.
ScreenTable memberScreens() {
    // clang-format off
    return {
        screen<AddStudentPop>(),
        screen<AddUserBodyPop>(),
        screen<AddUserDataPop>(),
        screen<AddUserPhotoPop>(),
        screen<AddUserPop>(),
        screen<AddUserTargetStepSecondPop>(),
        screen<CoursesListLayer>(),
        screen<ExperienceStudentListLayer>(),
        screen<GuideAddStudentTargetPop>(),
        screen<GuideAddUserBodyOptionalPop>(),
        screen<GuideAddUserBodyPop>(),
        screen<GuideAddUserPhotoPop>(),
        screen<GuideAddUserTargetPop>(),
        screen<HistoryInfoPop>(),
        screen<SettingStudentChannelPop>(),
        screen<SettingStudentRegistPop>(),
        screen<StudentClassHistoryPop>(),
        screen<StudentDataInfoPop>(),
        screen<StudentDetailInfoPop>(),
        screen<StudentHistoryDataPop>(),
        screen<StudentInfoPop>(),
        screen<StudentListMgrLayer>(),
        screen<UpdateInfoPop>(),
        screen<UserInfoPop>(),
        screen<UserPhotoWallLayer>(),
    };
    // clang-format on
}
