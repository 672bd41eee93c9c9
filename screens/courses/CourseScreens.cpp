/*
 * Defines the number of each screen in the courses area and builds the table from which these
 * screens are created. Other code names a screen by its class's number, as CourseListLayer does
 * when it opens a course. A new screen here needs its header, its number and its row in the table.
 */
#include "app/LayerPop.h"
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

// The number of each screen of this area.
const LayerPop AddClassItemPop::number = LayerPop_AddClassItemPop;
// EditClassPop and DeviceLayer show the pattern: the header declares a static const number without
// a value, so it needs exactly one definition outside the class. Without it, code that uses the
// number fails to link.
const LayerPop AddClassMultItemPop::number = LayerPop_AddClassMultItemPop;
const LayerPop AddClassTrainItemPop::number = LayerPop_AddClassTrainItemPop;
const LayerPop AddCustomMovmentPop::number = LayerPop_AddCustomMovmentPop;
const LayerPop AddNewClassPop::number = LayerPop_AddNewClassPop;
const LayerPop ClassDetailPop::number = LayerPop_ClassDetailPop;
const LayerPop ClassStudentListPop::number = LayerPop_ClassStudentListPop;
// The one enumerator here that doesn't match its class name. LayerPop_ClassesLayer is a separate
// value and gets its own row at the end of the table.
const LayerPop ClassesLayer::number = LayerPop_ClassesLayerPop;
const LayerPop ClassingListPop::number = LayerPop_ClassingListPop;
const LayerPop ClassingPop::number = LayerPop_ClassingPop;
const LayerPop DeviceLayer::number = LayerPop_DeviceLayer;
const LayerPop EditClassPop::number = LayerPop_EditClassPop;
// Not to be confused with EditClassPop above, which is another screen: CourseListLayer opens a
// booked course with this number.
const LayerPop EditCoursePop::number = LayerPop_EditCoursePop;
const LayerPop EditCourseTimePop::number = LayerPop_EditCourseTimePop;
const LayerPop SelectCourseTimeLayer::number = LayerPop_SelectCourseTimeLayer;
const LayerPop SelectOneStudentLayer::number = LayerPop_SelectOneStudentLayer;
const LayerPop SelectProductLayer::number = LayerPop_SelectProductLayer;
const LayerPop SelectStudentLayer::number = LayerPop_SelectStudentLayer;
const LayerPop ShopGridDateCoursrListLayer::number = LayerPop_ShopGridDateCoursrListLayer;
const LayerPop StartClassDetailPop::number = LayerPop_StartClassDetailPop;
// EditClassPop hands this number to CourseEditorLayer as the screen to remove after a course is
// updated or deleted.
const LayerPop StartClassPop::number = LayerPop_StartClassPop;
const LayerPop StartCoursePop::number = LayerPop_StartCoursePop;

// Holds 23 rows for 22 screens. The last row borrows the create function of ClassesLayer and files
// it under LayerPop_ClassesLayer, so that both numbers lead to the same class.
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
