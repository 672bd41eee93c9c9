/*
 * Shows one course for editing: a header with avatars and names, three form rows, the plan's
 * movement cards, and a bar with the save and delete buttons. fillList builds the rows from the
 * course, the booked time and plan::movements(), so a change to any of these shows after the list
 * is filled again. onCourseSet fits the bar and the list to whether the course already exists.
 * Taps on rows end in onRowSelected, which tells them apart by cell type first and by tag second.
 */
#include "screens/courses/EditCoursePop.h"

#include "model/DateTime.h"
#include "screens/Screen.h"
#include "screens/courses/EditCourseTimePop.h"
#include "screens/courses/PlanParts.h"
#include "ui/AddMainButtonNode.h"
#include "ui/AddTitleFormNode.h"
#include "ui/cells/ReadyActionFormNode.h"

namespace {

constexpr float buttonGap = 40;
enum RowTag { timeRowTag = 1, lastCourseRowTag = 2 };

// The list must not be empty, because front() is read before the size is looked at; makeHeader
// checks hasStudents() first. One student gives the bare nickname, while three students with Ann
// in front give "Ann等3个学员".
std::string namesText(const std::vector<StudentItem>& students) {
    const std::string& first = students.front().student_nickname;
    return students.size() == 1 ? first : format("%s等%zu个学员", first.c_str(), students.size());
}

std::string timeText(const BookedTime& time) {
    // The blank appears when both date and begin are missing. Otherwise 5 March with 09:00 and
    // 10:00 gives "03/05 09:00-10:00".
    if (time.date.empty() && time.begin.empty()) return " ";
    const DateTime day = DateTime::parse(time.date);
    return format("%02d/%02d %s-%s", day.month, day.day, time.begin.c_str(), time.end.c_str());
}

}  // namespace

bool EditCoursePop::init() {
    if (!CourseEditorLayer::init()) return false;
    // onCourseSet works on both buttons and on list(), so they have to exist before a course is
    // set.
    addButtons();
    addList(contentFrame(bottomBarHeight));
    setClassItem({});
    // EditCourseTimePop posts this after it has stored the picked time, so the rebuilt time row
    // reads the new value.
    observe(notice::updateCourseTime, [this] { reloadList(); });
    return true;
}

void EditCoursePop::addButtons() {
    saveButton_ = addBottomBar("save", "保存");
    saveButton_->setAnchor(anchor::middleTop);
    deleteButton_ = ui::addButton(saveButton_->parent(),
                                  {.name = "deleteClass",
                                   .picture = "vice_btn_pressed.png",
                                   .title = "删除",
                                   .style = {font::semibold, 32, color::alarm},
                                   .anchor = anchor::middleBottom,
                                   .position = {width() / 2, buttonGap}},
                                  touchHandler());
}

void EditCoursePop::onCourseSet() {
    // An existing course needs room for the delete button: with a button 90 high the bar grows by
    // 130. The save button is anchored at its top, so its y is counted down from the new bar
    // height, and the list starts where the bar ends.
    const float barHeight = bottomBarHeight + (isExisting() ? deleteButton_->height() + buttonGap : 0);
    saveButton_->parent()->setSize({width(), barHeight});
    saveButton_->setY(barHeight - buttonGap);
    deleteButton_->setVisible(isExisting());
    list()->setY(barHeight);
    list()->setSize(contentFrame(barHeight).size());
}

void EditCoursePop::fillList(RefreshListView& list) {
    list.pushBackCustomItem(makeHeader());
    addFormRows(list);
    addPlan(list);
}

Panel* EditCoursePop::makeHeader() {
    auto* header = Panel::create({width(), 280});
    auto* avatars = AvatarNode::create();
    ui::place(header, avatars, {width() / 2, header->height() - 60 - avatars->height() / 2});
    avatars->setAvatarCallback("student", touchHandler());
    if (hasStudents()) avatars->setAvatarSet(course().course_student_list, AvatarKind_student);
    ui::addButton(header,
                  {.name = "name",
                   .size = Size(width() / 2, 76),
                   .title = hasStudents() ? namesText(course().course_student_list) : " ",
                   .style = style::body,
                   .anchor = anchor::middleTop,
                   .position = avatars->frame().at(anchor::middleBottom)},
                  touchHandler());
    ui::addRule(header, {width() / 2, 0});
    return header;
}

void EditCoursePop::addFormRows(RefreshListView& list) {
    const auto add = [&](const char* caption, const std::string& value, bool leadsOn, int tag) {
        AddTextFormNode* row = plan::arrowRow(caption);
        row->setValue(value, true, false);
        row->setRightIconState(leadsOn);
        list.pushBackCustomItem(ui::fieldRow(row, tag));
    };
    // The tag -1 matches neither RowTag, so a tap on this row has no effect in onRowSelected.
    add("课程", course().product_name, false, -1);
    add("时间", timeText(bookedTime()), true, timeRowTag);
    add("上次课程", " ", !lacksLastCourse(), lastCourseRowTag);
}

void EditCoursePop::addPlan(RefreshListView& list) {
    if (isOneToOne()) {
        auto* title = RowNode::create<AddTitleFormNode>("main_btn_bg.png", {width(), 108});
        title->setTextContent("动作");
        title->setRightIcon("main_btn_gray_icon.png");
        title->setTitleButton("create", touchHandler());
        list.pushBackCustomItem(ui::listRow(title));
    }
    for (const ClassInfoItem& movement : plan::movements()) {
        // The line goes between cards, so the first one gets none. Comparing addresses works
        // because movements() returns a reference to the same vector each time.
        if (&movement != &plan::movements().front())
            list.pushBackCustomItem(ui::listRow(ImageView::create("mini_line_height.png")));
        list.pushBackCustomItem(
            cardRow(RowNode::create<ReadyActionFormNode>("class_item_bg.png", {width(), 364}), movement));
    }
    // This button and the one in the title row share the name "create", so the touch handler
    // treats a tap on either alike.
    auto* button = RowNode::create<AddMainButtonNode>("main_btn_bg.png", {width(), 152});
    button->setTextItem("添加动作");
    button->setIconItem("main_btn_green_icon.png");
    button->setAddBtnCallback("create", touchHandler());
    list.pushBackCustomItem(ui::listRow(button));
}

// Cards must be ruled out before tags are compared: a movement with the id 1 would otherwise open
// the time editor, and one with the id 2 the last course.
void EditCoursePop::onRowSelected(RefreshListView& list) {
    // A card's tag is its movement's id, which may be any number.
    if (list.selectedCell<PlanCardNode>()) return;
    if (list.selectedTag() == lastCourseRowTag) return openLastCourse();
    if (list.selectedTag() != timeRowTag) return;
    if (auto* pop = layers().open<EditCourseTimePop>()) pop->setClassItem(course());
}
