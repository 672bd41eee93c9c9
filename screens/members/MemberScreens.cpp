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
