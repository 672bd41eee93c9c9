// Member lists, the pages about a member, and body photos.

#include "app/LayerPop.h"
#include "app/LogicMgr.h"
#include "model/Rows.h"
#include "screens/members/AddUserPhotoPop.h"
#include "screens/members/ExperienceStudentListLayer.h"
#include "screens/members/GuideAddUserPhotoPop.h"
#include "screens/members/StudentClassHistoryPop.h"
#include "screens/members/StudentDataInfoPop.h"
#include "screens/members/StudentDetailInfoPop.h"
#include "screens/members/StudentInfoPop.h"
#include "screens/members/StudentLayer.h"
#include "screens/members/StudentListLayer.h"
#include "screens/members/UserInfoPop.h"
#include "screens/members/UserPhotoWallLayer.h"
#include "tools/drive/Demo.h"
#include "ui/cells/SelectStudentItemNode.h"
#include "ui/cells/StudentItemNode.h"
#include "ui/cells/StudentListItemNode.h"
#include "ui/cells/StudentListShowItemNode.h"

namespace demo {
namespace {

// Opens the member lists and the pages about one member, and lays the member cells out on a sheet.
// Pages that take a student id go through one template, so rows differ only in the id: a regular
// member, one without data or one with an expired package. The measurement history gets its rows
// through logic() instead of a setter. Screens placed on a sheet are created directly and then
// told to request their data.
constexpr int regular = 101;
constexpr int withoutData = 105;
constexpr int withExpiredPackage = 107;

// The id defaults to the regular member: openFor<StudentInfoPop> opens 101, and
// openFor<StudentInfoPop, withoutData> opens 105.
template <class Screen, int studentId = regular>
void openFor() {
    show<Screen>().setStudentId(studentId);
}

void openMeasurements() {
    // The popup is opened by its number and receives nothing from here, so the list has to be in
    // logic() before the next line. It replaces whatever list was there.
    logic().bodyDataList = readRows(fetch(&ZR::get_student_body_data_list, regular, 0, 0)["rows"], readBodyData);
    layers().showLayerWithIndex(LayerPop_StudentHistoryDataPop, true);
}

template <class Layer>
void addLoaded(Sheet& page) {
    // The layer is on the page before its request starts.
    page.add(Layer::create())->requestAction();
}

void addCells(Sheet& page) {
    const Size size{page.width(), 146};
    // Written by hand, so these cells need no request. Designated fields must follow the order in
    // which the struct declares them, or the code does not compile.
    const ProductItem package{.remaining_course = 3, .student_nickname = "张伟"};
    const StudentItem student{.account = "13900000101", .student_nickname = "李娜", .student_sex = Sex_female};

    // Each pass adds two cells, so the page shows both kinds of cell with choosing off and on.
    for (const bool choosing : {false, true}) {
        auto* holder = page.add(RowNode::create<StudentListShowItemNode>("class_item_bg.png", size));
        holder->setListItemState(choosing);
        holder->setClassItem(package, true);
        page.add(RowNode::create<SelectStudentItemNode>("class_item_bg.png", size))->setClassItem(package, choosing);
    }
    page.add(RowNode::create<StudentItemNode>("student_item_bg.png", size))
        ->setStudentItem(student, StudentItemNode::ListKind::bought, StudentItemNode::Layout::nameLine);

    // It is made for a screen that lies on its side.
    auto* attendee = RowNode::create<StudentListItemNode>("input_bg_landspace.png", {size.height, page.height()});
    // The node is as long as the page is high, and the quarter turn lays that length across the
    // page.
    attendee->setRotation(-90);
    // Shrinks the length from the page's height to its width. On a page 750 wide and 1500 high the
    // factor is 0.5, so the 146 by 1500 node ends up 750 wide and 73 high.
    attendee->setScale(page.width() / page.height());
    page.add(attendee);
    attendee->setSelect(true);
    attendee->setTitle(student.student_nickname);
    attendee->setAvatar(regular, "", student.student_sex);
}

// AddUserPhotoPop appears twice for the same member: the first row passes an id, the "wizard" row
// a student record.
const Area memberPages{
    {DEMO_SCREEN(AddUserPhotoPop), "", [] { show<AddUserPhotoPop>().setStudentId(regular, false, 2); }},
    {DEMO_SCREEN(AddUserPhotoPop), "wizard", [] { show<AddUserPhotoPop>().setStudentInfo({.student_id = regular}); }},
    {DEMO_SCREEN(ExperienceStudentListLayer)},
    {DEMO_SCREEN(GuideAddUserPhotoPop), "",
     [] { show<GuideAddUserPhotoPop>().setStudentInfo({.student_id = regular}); }},
    {DEMO_SCREEN(HistoryInfoPop)},
    {DEMO_SCREEN(StudentClassHistoryPop), "", openFor<StudentClassHistoryPop>},
    {DEMO_SCREEN(StudentDataInfoPop), "", openFor<StudentDataInfoPop>},
    {DEMO_SCREEN(StudentDetailInfoPop), "", openFor<StudentDetailInfoPop>},
    {DEMO_SCREEN(StudentDetailInfoPop), "expired", openFor<StudentDetailInfoPop, withExpiredPackage>},
    {DEMO_SCREEN(StudentDetailInfoPop), "no-data", openFor<StudentDetailInfoPop, withoutData>},
    {DEMO_SCREEN(StudentHistoryDataPop), "", openMeasurements},
    {DEMO_SCREEN(StudentInfoPop), "", openFor<StudentInfoPop>},
    {DEMO_SCREEN(StudentInfoPop), "no-data", openFor<StudentInfoPop, withoutData>},
    {DEMO_SCREEN(StudentListMgrLayer)},
    {DEMO_SCREEN(UserInfoPop), "", [] { show<UserInfoPop>().setUserId(regular); }},
    {DEMO_SCREEN(UserPhotoWallLayer), "", openFor<UserPhotoWallLayer>},
    sheet("MemberCells", addCells),
    sheet("StudentLayer", addLoaded<StudentLayer>),
    sheet("StudentListLayer", addLoaded<StudentListLayer>),
};

}  // namespace
}  // namespace demo
