/*
 * Composes a course below the figures of its students' last lesson and sends it to the server.
 * init clears the shared edit data and builds the parts from top to bottom; setClassItem, which
 * needs those parts, then fills in the students and requests the last lesson and, for a saved
 * course, its movements. Picked times go to LogicMgr::editClassData and movements live behind
 * plan::movements(), so other screens can change them and announce it by a notice. The list is
 * drawn from that plan, and save reads the shared data, not the fields on screen.
 */
#include "screens/courses/AddNewClassPop.h"

#include "base/util.h"
#include "model/DateTime.h"
#include "screens/Screen.h"
#include "screens/courses/AddClassMultItemPop.h"
#include "screens/courses/ClassDetailPop.h"
#include "screens/courses/PlanParts.h"
#include "ui/AutoTextField.h"
#include "ui/cells/ClassItemNode.h"
#include "ui/cells/MemberParts.h"

namespace {

constexpr float margin = 26;
constexpr float captionGap = 13;
constexpr int pickerInterval = 3600;
// Width kept free to the right of the students' description, so that a long lesson name does not
// run under the detail button.
constexpr int arrowRoom = 88;

TextStyle plain(float size) {
    return {font::regular, size, color::text};
}

}  // namespace

bool AddNewClassPop::init() {
    if (!ListLayer::init()) return false;
    // Drops what an earlier edit left in the shared data. This must come before setClassItem and
    // the pickers write to it.
    logic().editClassData.clearAllData();
    addTitleBar(tr(Text::editCourse));
    loadPop();
    // The calls run from the inside out: each part returns the y below which the next one hangs,
    // and the list gets the height that is left.
    addMovementList(addTimes(addLastLesson(addStudents())));
    observe(notice::updateClassItemList, [this] { showMovements(); });
    // An answer without a value changes nothing. Begin and end are observed separately because a
    // picked begin also moves the end, while a picked end leaves the begin alone.
    observe(notice::updateClassDateBegin, [this](const Payload& moment) {
        if (moment) setBegin(*moment);
    });
    observe(notice::updateClassDateEnd, [this](const Payload& moment) {
        if (moment) setEnd(*moment);
    });
    return true;
}

float AddNewClassPop::addStudents() {
    // This label is given no parent; just its width is used, as the x of the avatars.
    const float x = ui::label(tr(Text::studentsCaption), plain(32))->width();
    students_ = ui::place(this, AvatarNode::create(), {x, getTopY() - 70}, 1);
    students_->setAvatarType(AvatarNode::Style::descriptionOverAttendee);
    students_->setNickname("--");
    ui::addButton(this,
                  {.name = "detail",
                   .picture = "view_more.png",
                   .anchor = anchor::middleRight,
                   .position = {width(), students_->y()},
                   .z = 1},
                  touchHandler());
    return ui::addRule(this, {width() / 2, students_->y() - students_->height() - 13})->y();
}

float AddNewClassPop::addLastLesson(float top) {
    const float right = width() - margin;
    exerciseTime_ = ui::addLabel(this, "上节课运动时间：63分钟", plain(32), anchor::topLeft, {margin, top - margin});
    timeRange_ = ui::addLabel(this, "20:32-21.34", plain(24), anchor::topRight, {right, top - margin});

    // The row of figures is centred one label height and a margin below the middle of the exercise
    // time.
    const float y = exerciseTime_->frame().center().y - exerciseTime_->height() - margin;
    const TextStyle figure = style::largeGreen;
    const auto addCaptionAfter = [&](const Label* value, const char* text) {
        return ui::addLabel(this, text, plain(24), anchor::middleLeft, {value->frame().right() + captionGap, y});
    };
    score_ = ui::addLabel(this, "82", figure, anchor::middleLeft, {margin, y});
    scoreCaption_ = addCaptionAfter(score_, "完成分数");
    firstRatio_ = ui::addLabel(this, "67%", figure, anchor::middleRight, {0, y});
    // The place depends on the label's own width, so it is added at x 0 first. A figure 100 wide
    // ends 70 left of the screen's middle.
    firstRatio_->setX(width() / 2 - 0.7f * firstRatio_->width());
    addCaptionAfter(firstRatio_, "优质运动占比");
    const Label* rest = ui::addLabel(this, "休息占比", plain(24), anchor::middleRight, {right, y});
    // Laid out from the right edge inwards. Both ratios are anchored at their right, so a longer
    // text grows away from its neighbour on that side and showRatios need not move anything.
    secondRatio_ = ui::addLabel(this, "30%", figure, anchor::middleRight, {rest->frame().x - captionGap, y});
    return y - score_->height();
}

float AddNewClassPop::addTimes(float top) {
    const Label* caption = ui::addLabel(this, "上课时间", plain(28), anchor::middleLeft, {margin, top - margin});
    const float rule = ui::addRule(this, {width() / 2, caption->frame().y})->y();
    beginField_ = plan::pickerField("课程开始时间", "begin", touchHandler());
    ui::place(this, beginField_, {width() / 2, rule - margin - beginField_->height() / 2});
    endField_ = ui::place(this, plan::pickerField("课程结束时间", "end", touchHandler()),
                          beginField_->position() - Vec2(0, 120));
    targetScore_ = ui::addLabel(this, "目标分数：103", style::bodySecondary, anchor::topLeft,
                                {2 * margin, endField_->y() - endField_->height() / 2 - margin});
    return targetScore_->frame().y;
}

void AddNewClassPop::addMovementList(float top) {
    // The button goes in first because the list fills the space between it and the times. With the
    // button's top at 100 and the times ending at 600, the list starts at y 126 and is 474 high.
    const float bottom = ui::addLongButton(this, "save", "保存课程", margin, touchHandler())->frame().top() + margin;
    RefreshListView* movements = addList({0, bottom, width(), top - bottom});
    movements->setBounceEnabled(false);
    movements->setItemsMargin(margin);
    movements->setEditType(true);
    // Taps on a row's delete button arrive in touchEvent under this name.
    movements->setDeleteCallback("delete", touchHandler());
}

// Loading

void AddNewClassPop::viewWillAppear() {
    // The reply is stored in LogicMgr and does not touch this screen's list, which shows
    // plan::movements().
    api().get_all_movement_list(onSuccess([](json::View data) { logic().loadSportsData(data); }), this, true);
}

void AddNewClassPop::setClassItem(const StudentClassItem& course) {
    course_ = course;
    plan::setStudents(course.course_student_list);
    if (!course.course_student_list.empty()) {
        students_->setAvatarSet(course.course_student_list, AvatarKind_student);
        students_->setNickname(member::joinedNames(course.course_student_list, 12));
    }
    // A course with an id below 1 has no plan to fetch, so the list shows at once what
    // plan::movements() holds.
    course.course_id >= 1 ? requestMovements() : showMovements();

    // If the caller already knows the last lesson, its times and score are shown without waiting,
    // and the reply adds just the ratios and the target score. Otherwise takeLastLesson draws the
    // times, score and students from the reply as well.
    const bool known = !course.last_course_name.empty();
    if (known) showLastLesson();
    const auto onLastLesson = [this, known](json::View data) {
        if (!known) return takeLastLesson(data);
        showRatios(data["student_list"]);
        showTargetScore(data);
    };
    api().get_course_info(course.last_course_id, 0, 0, 1, onSuccess(onLastLesson), this, true);
}

void AddNewClassPop::requestMovements() {
    // Handles failed replies too: the plan then stays as it was, but the list is still drawn.
    const auto onLoaded = [this](const Reply& reply) {
        if (reply.ok()) plan::movements() = readRows(reply.data["movement_list"], readPlanMovement);
        showMovements();
    };
    api().get_course_info(course_.course_id, 1, 0, 0, onReply(onLoaded), this, true);
}

// Goes through the rows in order, and a later row overwrites the times, score and ratios of an
// earlier one. A reply without rows leaves the screen and course_ untouched. What is gathered in
// course_ is also what the detail button hands to ClassDetailPop.
void AddNewClassPop::takeLastLesson(json::View data) {
    const json::View rows = data["movement_list"];
    if (rows.empty()) return;
    for (json::View row : rows) {
        if (row.has("course_movement_id")) {
            row.read("bespeak_begin_time", course_.last_begin_time);
            row.read("bespeak_end_time", course_.last_end_time);
            row.read("target_score", course_.last_course_score);
        }
        showRatios(row["student_list"]);
        for (json::View student : row["student_list"]) {
            course_.pushStudentItem({.student_id = student["student_id"].asInt(),
                                     .student_product_id = student["student_product_id"].asInt()});
        }
    }
    showTargetScore(data);
    showLastLesson();
}

void AddNewClassPop::showLastLesson() {
    const std::string& begin = course_.last_begin_time;
    const std::string& end = course_.last_end_time;
    // Whole minutes are shown and the remainder is dropped: both 3780 and 3839 seconds give 63.
    const long long seconds = util::getLongTime(end) - util::getLongTime(begin);
    students_->setDesc(course_.last_course_name + "(上节课程），" + begin,
                       static_cast<int>(width() - students_->x()) - arrowRoom);
    exerciseTime_->setText(format("上节课运动时间：%lld分钟", seconds / 60));
    timeRange_->setText(DateTime::parse(begin).clock() + "-" + DateTime::parse(end).clock());
    // The score is anchored at its left, so a new text moves its right edge. The caption has to be
    // placed again after the text is set.
    score_->setText(std::to_string(course_.last_course_score));
    member::placeAfter(scoreCaption_, score_, captionGap);
}

// Takes the ratios of the first student alone, however many took part. A ratio that is absent from
// the data leaves its label as it is.
void AddNewClassPop::showRatios(json::View students) {
    const json::View analysis = students[0]["course_analyze"];
    if (int ratio = 0; analysis.read("exercise_time_ratio", ratio)) firstRatio_->setText(format("%d%%", ratio));
    if (int ratio = 0; analysis.read("excellent_exercise_ratio", ratio)) secondRatio_->setText(format("%d%%", ratio));
}

void AddNewClassPop::showTargetScore(json::View data) {
    if (int score = 0; data.read("target_score", score)) targetScore_->setText(format("目标分数：%d", score));
}

// Editing

void AddNewClassPop::setBegin(const std::string& moment) {
    beginField_->setValue(moment, true, false);
    logic().editClassData.begin_text = moment;
    // Goes through setEnd so that the end field and the shared text change together. It replaces
    // an end picked before; an empty begin leaves the end alone.
    if (!moment.empty()) setEnd(LogicMgr::getEndTime(moment));
}

// The field and the shared text must be written together, because save sends the text while the
// user sees the field.
void AddNewClassPop::setEnd(const std::string& moment) {
    endField_->setValue(moment, true, false);
    logic().editClassData.end_text = moment;
}

void AddNewClassPop::fillList(RefreshListView& list) {
    auto* row = Panel::create();
    const auto* button = ui::addButton(row,
                                       {.name = "create",
                                        .picture = "input_bg.png",
                                        .size = Size(width(), 0),
                                        .title = "+",
                                        .style = {font::regular, 48, color::secondary},
                                        .anchor = anchor::bottomLeft},
                                       touchHandler());
    // The finished button sets the size of its row, and the movement cells below reuse that size.
    row->setSize(button->size());
    list.pushBackCustomItem(row);

    // Runs through the plan backwards: movements 4, 5 and 6 appear below the "+" row as 6, 5, 4.
    for (auto movement = plan::movements().rbegin(); movement != plan::movements().rend(); ++movement) {
        auto* cell = RowNode::create<ClassItemNode>("input_bg.png", button->size());
        cell->setType(movement->unit_type);
        cell->setTitle(movement->movement_name);
        cell->setRepeat(std::to_string(movement->repetition));
        cell->setValue(std::to_string(movement->value));
        // The row carries the movement's id, which deleteRowOf reads back from its tag.
        list.pushBackCustomItem(ui::listRow(cell, movement->course_movement_id), true);
    }
}

void AddNewClassPop::showMovements() {
    reloadList();
    // The jump has to follow the reload, since the new rows decide where the bottom is.
    list()->jumpToBottom();
}

// Removes the movement from the plan and redraws, instead of taking the row out of the list.
// Nothing is redrawn if the button belongs to no row or the plan did not remove anything.
void AddNewClassPop::deleteRowOf(Node* button) {
    const Widget* row = list()->getItem(list()->getDeleteIndex(button));
    if (row && plan::removeMovement(row->tag())) reloadList();
}

void AddNewClassPop::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == backButtonName) {
        close();
    } else if (name == "begin") {
        logic().showClassDatePicker("", "", notice::updateClassDateBegin, pickerInterval);
    } else if (name == "end") {
        logic().showClassDatePicker(beginField_->getTextValue(), "", notice::updateClassDateEnd, pickerInterval);
    } else if (name == "create") {
        layers().showLayerWithIndex(AddClassMultItemPop::number, true);
    } else if (name == "detail") {
        // With false, the popup shows the course's own report if the course is finished, and that
        // of the last course otherwise.
        if (auto* pop = layers().open<ClassDetailPop>()) pop->setClassItem(course_, false);
    } else if (name == "delete") {
        deleteRowOf(sender);
    } else if (name == "save") {
        save();
    }
}

void AddNewClassPop::save() {
    // A second tap while the request is under way must not add the course twice.
    if (saving_.isPending()) return;
    // Closes on any successful reply, but the class list is told to refresh only if the reply
    // names a course.
    const auto onAdded = [this](json::View data) {
        if (data.has("course_id")) post(notice::refreshClassList);
        close();
    };
    const ClassDataItem& data = logic().editClassData;
    const auto [students, packages] = plan::seats();
    // The edited moments end at the minute, so the seconds are appended here: "2024-05-01 09:00"
    // is sent as "2024-05-01 09:00:00".
    api().add_course(students, packages, data.begin_text + ":00", data.end_text + ":00", data.movementRows(),
                     saving_.track(onSuccess(onAdded)), this, true);
}
