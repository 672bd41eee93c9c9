#include "screens/Screens.h"
#include "screens/courses/ClassDetailPop.h"
#include "screens/courses/ClassStudentListPop.h"
#include "screens/courses/ClassingListPop.h"
#include "screens/courses/ClassingPop.h"
#include "screens/courses/DeviceLayer.h"
#include "screens/courses/StartClassPop.h"
#include "screens/courses/StartCoursePop.h"

ScreenTable courseScreens() {
    // clang-format off
    return {
        screen<ClassDetailPop>(),
        screen<ClassStudentListPop>(),
        screen<ClassingListPop>(),
        screen<ClassingPop>(),
        screen<DeviceLayer>(),
        screen<StartClassPop>(),
        screen<StartCoursePop>(),
    };
    // clang-format on
}
