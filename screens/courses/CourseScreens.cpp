#include "screens/Screens.h"
#include "screens/courses/AddClassItemPop.h"
#include "screens/courses/AddClassMultItemPop.h"
#include "screens/courses/AddClassTrainItemPop.h"
#include "screens/courses/AddCustomMovmentPop.h"
#include "screens/courses/AddNewClassPop.h"
#include "screens/courses/ClassDetailPop.h"
#include "screens/courses/ClassStudentListPop.h"
#include "screens/courses/ClassesLayer.h"
#include "screens/courses/ClassingListPop.h"
#include "screens/courses/ClassingPop.h"
#include "screens/courses/DeviceLayer.h"
#include "screens/courses/EditClassPop.h"
#include "screens/courses/EditCoursePop.h"
#include "screens/courses/EditCourseTimePop.h"
#include "screens/courses/SelectCourseTimeLayer.h"
#include "screens/courses/SelectOneStudentLayer.h"
#include "screens/courses/SelectProductLayer.h"
#include "screens/courses/SelectStudentLayer.h"
#include "screens/courses/ShopGridDateCoursrListLayer.h"
#include "screens/courses/StartClassDetailPop.h"
#include "screens/courses/StartClassPop.h"
#include "screens/courses/StartCoursePop.h"

ScreenTable courseScreens() {
    // clang-format off
    return {
        screen<AddClassItemPop>(),
        screen<AddClassMultItemPop>(),
        screen<AddClassTrainItemPop>(),
        screen<AddCustomMovmentPop>(),
        screen<AddNewClassPop>(),
        screen<ClassDetailPop>(),
        screen<ClassStudentListPop>(),
        screen<ClassesLayer>(),
        screen<ClassingListPop>(),
        screen<ClassingPop>(),
        screen<DeviceLayer>(),
        screen<EditClassPop>(),
        screen<EditCoursePop>(),
        screen<EditCourseTimePop>(),
        screen<SelectCourseTimeLayer>(),
        screen<SelectOneStudentLayer>(),
        screen<SelectProductLayer>(),
        screen<SelectStudentLayer>(),
        screen<ShopGridDateCoursrListLayer>(),
        screen<StartClassDetailPop>(),
        screen<StartClassPop>(),
        screen<StartCoursePop>(),
        {LayerPop_ClassesLayer, screen<ClassesLayer>().create},
    };
    // clang-format on
}
