/*
 * Builds a single page on which the students, date, times and movements of a course are edited.
 * The rows are made anew on every change, from the shared plan and from time_, this page's copy of
 * the times. onCourseSet fills that copy, and the pickers write to it and store it before the rows
 * are rebuilt. Taps on the time fields and the product chooser are handled here, and most others,
 * like the sending of the course, by CourseEditorLayer.
 */
#include "screens/courses/EditClassPop.h"

#include "screens/Screen.h"
#include "screens/courses/PlanParts.h"
#include "screens/courses/SelectProductLayer.h"
#include "ui/AutoTextField.h"
#include "ui/cells/ClassAdvanceItemNode.h"
#include "ui/cells/MemberParts.h"

namespace {

constexpr float margin = 26;
constexpr float rowHeight = 112;
constexpr char whiteGround[] = "input_white_bg.png";
constexpr char bandPicture[] = "mini_line_height.png";

TextStyle heading(float size = 28) {
    return {font::semibold, size, color::text};
}

void addArrow(Button* row) {
    ui::addImage(row, "arrow_right.png", anchor::middleRight, row->size().at(anchor::middleRight));
}

}  // namespace

bool EditClassPop::init() {
    if (!CourseEditorLayer::init()) return false;
    saveButton_ = addButton("save", "mini_button.png", "保存课程");
    deleteButton_ = addButton("deleteClass", "mini_black_button.png", "删除课程");
    // Ends one margin left of the middle. On a width of 750 a button 300 wide gets x = 375 - 26 -
    // 300 = 49.
    deleteButton_->setX(width() / 2 - margin - deleteButton_->width());
    // Keeps the height of the save button and a margin above and below it free under the list.
    addList(contentFrame(saveButton_->height() + 2 * margin));
    // Starts as an empty new course. It has to follow the buttons and the list, since setClassItem
    // reaches them through onCourseSet and reloadList.
    setClassItem({});
    time_.observePickers(*this, [this] {
        // Stored first, because markModified rebuilds the rows that show these times.
        time_.storePicked();
        markModified();
    });
    return true;
}

Button* EditClassPop::addButton(const std::string& name, const std::string& picture, const std::string& title) {
    // The x of 0 is only a start: init moves the delete button and onCourseSet the save button.
    return ui::addButton(this,
                         {.name = name,
                          .picture = picture,
                          .title = title,
                          .style = style::plainLargeWhite,
                          .anchor = anchor::bottomLeft,
                          .position = {0, margin}},
                         touchHandler());
}

void EditClassPop::onCourseSet() {
    // Beside the delete button, save starts one margin right of the middle, at 375 + 26 = 401 on a
    // width of 750. For a new course it stands alone in the centre: 300 wide, it starts at 375 -
    // 150 = 225.
    saveButton_->setX(width() / 2 + (isExisting() ? margin : -saveButton_->width() / 2));
    deleteButton_->setVisible(isExisting());
    // takeTimes has already stored the course's times, so this copy matches what a save would
    // send.
    time_ = bookedTime();
    // An end is proposed only for a new course that has a start and brings no end of its own; an
    // existing course keeps its end. The store() below is needed because saving reads the shared
    // times, not time_.
    if (isExisting() || time_.begin.empty() || !course().course_bespeak_end_time.empty()) return;
    time_.end = time_.proposedEnd();
    time_.store();
}

void EditClassPop::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == "lastCourse") return openLastCourse();
    if (name == "select") layers().showLayerWithIndex(SelectProductLayer::number, true);
    // Receives every tapped name, not just "date", "begin" and "end", so it has to pass over the
    // others.
    time_.showPicker(name);
    CourseEditorLayer::touchEvent(sender, phase);
}

void EditClassPop::save() {
    // Checked in the order of the fields and stopped at the first gap, so one tip shows at a time
    // and only a complete time is sent.
    if (time_.date.empty()) return layers().addTips("请选择课程日期", false, false);
    if (time_.begin.empty()) return layers().addTips("请选择开始时间", false, false);
    if (time_.end.empty()) return layers().addTips("请选择结束时间", false, false);
    CourseEditorLayer::save();
}

// Rows

void EditClassPop::fillList(RefreshListView& list) {
    // A first student with id 0 counts as none, so the chooser row shows then too.
    list.pushBackCustomItem(hasStudents() ? makeHeader() : selectUserInfo());
    list.pushBackCustomItem(makeTimeBlock());
    list.pushBackCustomItem(makePlanTitle());
    if (plan::movements().empty()) list.pushBackCustomItem(makeFirstMovementButton());
    int count = 0;
    for (const ClassInfoItem& movement : plan::movements()) {
        auto* card = RowNode::create<ClassAdvanceItemNode>("new _class_item_bg.png", {width(), 214});
        // Numbers the cards from 1 in plan order. After the second of three is deleted, the
        // rebuilt list numbers the remaining two 1 and 2.
        card->setTitleNum(++count);
        list.pushBackCustomItem(cardRow(card, movement));
    }
}

Button* EditClassPop::addCaptionRow(Panel& block, float top, float height, const std::string& name,
                                    const std::string& caption) {
    // The top is the row's upper edge, measured from the bottom of the block, and the row hangs
    // down from it.
    auto* row = ui::addButton(&block,
                              {.name = name,
                               .picture = whiteGround,
                               .size = Size(width(), height),
                               .anchor = anchor::topLeft,
                               .position = {0, top}},
                              touchHandler());
    ui::addLabel(row, caption, style::body, anchor::middleLeft, {margin, height / 2});
    ui::addImage(row, "mini_line.png", anchor::bottomLeft, {});
    return row;
}

Panel* EditClassPop::makeHeader() {
    // With the last-course row the header is 3 * 112 = 336 high and its rows hang from 336, 224
    // and 112; without it, it is 224 high with rows from 224 and 112.
    auto* header = Panel::create({width(), (offersLastCourse() ? 3 : 2) * rowHeight});
    header->setName("selectUser");
    // The empty name keeps a tap on the course name from matching an action.
    addCaptionRow(*header, header->height(), rowHeight, {}, course().course_name);
    Button* students = addCaptionRow(*header, header->height() - rowHeight, rowHeight, "student", "上课学员");
    ui::addLabel(students, member::joinedNames(course().course_student_list, 10), heading(32), anchor::middleRight,
                 {width() - 2 * margin, rowHeight / 2});
    addArrow(students);
    if (offersLastCourse()) addArrow(addCaptionRow(*header, rowHeight, rowHeight, "lastCourse", "上节课程记录"));
    return header;
}

Panel* EditClassPop::selectUserInfo() {
    auto* choice = Panel::create({width(), 140});
    choice->setName("selectUser");
    // Passing the height twice makes the one row fill the whole block.
    addCaptionRow(*choice, choice->height(), choice->height(), "select", "选择上课课程");
    return choice;
}

Panel* EditClassPop::makeTimeBlock() {
    constexpr float gap = 20;
    auto* block = Panel::create();
    const float band = ui::addImage(block, bandPicture, anchor::bottomLeft, {})->height();
    // The size depends on the band picture, so it is set only once that is loaded: bands of 20
    // give 2 * 20 + 300 = 340.
    block->setSize({width(), 2 * band + 300});
    ui::addStretchedImage(block, whiteGround, block->size(), anchor::bottomLeft, {}, -1);
    ui::addImage(block, bandPicture, anchor::topLeft, {0, block->height()});
    const Label* title =
        ui::addLabel(block, "课程时间", heading(), anchor::topLeft, {margin, block->height() - band - gap});

    const auto addField = [&](AutoTextFieldType type, const char* name, const char* prompt, const std::string& value,
                              float x, float top) {
        AutoTextField* field = plan::pickerField(prompt, name, touchHandler(), type);
        // An empty time isn't set, so the field keeps its prompt.
        if (!value.empty()) field->setValue(value, true, false);
        // Turns an upper edge into a centre: a field 80 high with its top at 200 is placed at 160.
        return ui::place(block, field, {x, top - field->height() / 2});
    };
    using enum AutoTextFieldType;
    const auto* date = addField(value, "date", "课程日期", time_.date, width() / 2, title->frame().y - gap);
    // One gap below the date field, and shared by both time fields so that they line up: a centre
    // of 160 and a height of 80 give 160 - 40 - 20 = 100.
    const float top = date->y() - date->height() / 2 - gap;
    addField(halfSelect, "begin", "开始时间", time_.begin, width() * 0.25f, top);
    const auto* end = addField(halfSelect, "end", "结束时间", time_.end, width() * 0.75f, top);
    ui::addImage(block, "left2right.png", anchor::middle, {width() / 2, end->y()}, 10);
    return block;
}

Panel* EditClassPop::makePlanTitle() {
    auto* row = Panel::create();
    auto* button = ui::addButton(
        row, {.name = "create", .picture = whiteGround, .size = Size(width(), 0), .anchor = anchor::bottomLeft},
        touchHandler());
    // The button is given no height of its own, so the row takes its size once the button exists,
    // and the labels are centred on that.
    row->setSize(button->size());
    ui::addLabel(button, "课程内容", heading(), anchor::middleLeft, {margin, button->height() / 2});
    ui::addLabel(button, "+", heading(50), anchor::middleRight, {width() - margin, button->height() / 2});
    return row;
}

Panel* EditClassPop::makeFirstMovementButton() {
    // Shares the name "create" with the plan title, so both open the same chooser. It disappears
    // with the first movement, as fillList adds it only to an empty plan.
    auto* row = Panel::create({width(), 184});
    ui::addButton(row,
                  {.name = "create",
                   .picture = "add_new_item.png",
                   .title = "添加动作",
                   .style = {font::standard, 32, color::green},
                   .position = row->center()},
                  touchHandler());
    return row;
}
