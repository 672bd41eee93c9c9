#include "screens/Screens.h"
#include "screens/members/AddUserPhotoPop.h"
#include "screens/members/ExperienceStudentListLayer.h"
#include "screens/members/GuideAddUserPhotoPop.h"
#include "screens/members/HistoryInfoPop.h"
#include "screens/members/StudentClassHistoryPop.h"
#include "screens/members/StudentDataInfoPop.h"
#include "screens/members/StudentDetailInfoPop.h"
#include "screens/members/StudentHistoryDataPop.h"
#include "screens/members/StudentInfoPop.h"
#include "screens/members/StudentListMgrLayer.h"
#include "screens/members/UserInfoPop.h"
#include "screens/members/UserPhotoWallLayer.h"

ScreenTable memberScreens() {
    // clang-format off
    return {
        screen<AddUserPhotoPop>(),
        screen<ExperienceStudentListLayer>(),
        screen<GuideAddUserPhotoPop>(),
        screen<HistoryInfoPop>(),
        screen<StudentClassHistoryPop>(),
        screen<StudentDataInfoPop>(),
        screen<StudentDetailInfoPop>(),
        screen<StudentHistoryDataPop>(),
        screen<StudentInfoPop>(),
        screen<StudentListMgrLayer>(),
        screen<UserInfoPop>(),
        screen<UserPhotoWallLayer>(),
    };
    // clang-format on
}
