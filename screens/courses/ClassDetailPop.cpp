/*
 * Shows the report of one course: its header, data, heart rate chart, and the movements done and
 * left out. setClassItem must come before viewWillAppear, which uses the stored course to choose
 * the report to request. readReport then copies the reply into members and reloads, and fillList
 * builds all rows from those members.
 */
#include "screens/courses/ClassDetailPop.h"

#include <algorithm>
#include <cmath>

#include "model/DateTime.h"
#include "screens/Screen.h"
#include "screens/courses/ClassRows.h"
#include "screens/courses/ClassStudentListPop.h"
#include "ui/AddCompanyTextNode.h"
#include "ui/cells/WaveLineDetailNode.h"

namespace {

constexpr char studentsButton[] = "student";

bool readMovement(json::View row, movement_data& movement) {
    row.read("course_movement_id", movement.course_movement_id);
    row.read("training_name", movement.training_name);
    row.read("movement_name", movement.movement_name);
    row.read("unit", movement.unit);
    row.read("value", movement.value);
    row.read("repetition", movement.repetition);
    row.read("weight", movement.weight);
    row.read("weight_unit", movement.weight_unit);
    return true;
}

bool readResults(json::View row, StudentItem& student) {
    // Each inner array stays a run of its own. Samples that are not integers are skipped, and a
    // run left without samples is dropped.
    for (json::View samples : row["exercise_hr"]) {
        std::vector<int> run;
        for (json::View sample : samples) {
            if (sample.isInt()) run.push_back(sample.asInt());
        }
        if (!run.empty()) student.exercise_hr.push_back(std::move(run));
    }
    student.completion_movement_list = readRows(row["completion_movement_list"], readMovement);
    return readParticipant(row, student);
}

/// An icon over a figure over its caption, left (-1) or right (1) of the block's middle.
void addFigure(Node* block, float side, const std::string& icon, const std::string& figure, const std::string& caption,
               const std::string& unit) {
    auto* label = ui::addLabel(block, figure, style::figure, anchor::middleBottom, {});
    // The inner edge stays 116 from the block's middle whatever the figure's width: a label 100
    // wide is centred 50 + 116 = 166 to the side.
    label->setPosition({block->width() / 2 + side * (label->width() / 2 + 116), 114});
    ui::addImage(block, icon, anchor::middleBottom, label->position() + Vec2(0, label->height() + 40));

    auto* text = RowNode::create<AddCompanyTextNode>("class_item_bg.png", {block->width() / 3, 60});
    text->setAnchor(anchor::middleTop);
    text->setTextContent(caption, unit);
    // The label stands on this point and the caption hangs from it, so both share one position.
    ui::place(block, text, label->position());
}

void addSection(RefreshListView& list, const std::string& title, const std::vector<movement_data>& movements) {
    for (const movement_data& movement : movements) {
        // The first movement is recognised by its address and gets the title above it; the others
        // get a separating line. An empty list therefore adds no title either.
        const bool first = &movement == &movements.front();
        list.pushBackCustomItem(first ? rows::title(title) : ui::listRow(ImageView::create("mini_line_height.png")));
        list.pushBackCustomItem(rows::movement(movement));
    }
}

}  // namespace

bool ClassDetailPop::init() {
    if (!ListLayer::init()) return false;
    addTitleBar(tr(Text::courseReport));
    addList(contentFrame());
    loadPop();
    return true;
}

void ClassDetailPop::setClassItem(const StudentClassItem& course, bool previous) {
    course_ = course;
    previous_ = previous;
}

void ClassDetailPop::viewWillAppear() {
    // The request needs the first student's id, so without students nothing is asked and front()
    // is not reached.
    if (course_.course_student_list.empty()) return;
    // Only a finished course has its own report here. For an unfinished one, or when the previous
    // lesson is wanted, the last course is asked for instead.
    const bool ownReport = !previous_ && course_.course_status == CourseStatus_finished;
    api().get_course_report(course_.course_student_list.front().student_id,
                            ownReport ? course_.course_id : course_.last_course_id,
                            onSuccess([this](json::View data) { readReport(data); }), this, true);
}

void ClassDetailPop::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == backButtonName) {
        close();
    } else if (name == studentsButton) {
        if (auto* pop = layers().open<ClassStudentListPop>()) pop->setStudentV(students_);
    }
}

void ClassDetailPop::readReport(json::View data) {
    data.read("course_name", courseName_);
    if (data.has("coach_id")) data.read("coach_nickname", coachName_);
    if (std::string text; data.read("course_begin_time", text)) {
        // The begin is parsed before the same string is reused for the end. If the end is missing,
        // the text stops after the dash, as in "05/01 09:00-".
        const DateTime begin = DateTime::parse(text);
        const std::string end = data.read("course_end_time", text) ? DateTime::parse(text).clock() : "";
        time_ = format("%02d/%02d %s-%s", begin.month, begin.day, begin.clock().c_str(), end.c_str());
    }
    plan_ = readRows(data["movement_list"], readMovement);
    // Brings movements of one training together. The stable sort keeps the server's order within a
    // training, and addMovements carries this order into both of its sections.
    std::ranges::stable_sort(plan_, {}, &movement_data::training_name);
    students_ = readRows(data["student_list"], readResults);
    // Sorting comes before the reload because the first student is the one whose figures are
    // shown.
    logic().sortUserList(students_);
    reloadList();
}

void ClassDetailPop::fillList(RefreshListView& list) {
    list.pushBackCustomItem(makeHeader());
    for (const auto& [caption, value] : {std::pair{"课程", courseName_}, {"时间", time_}, {"授课教练", coachName_}}) {
        AddTextFormNode* field = rows::field(caption);
        field->setValue(value, true, false);
        list.pushBackCustomItem(ui::fieldRow(field));
    }
    // The chart, figures and movements belong to this one student, even if the header counts
    // several. Without students, a default item keeps the rows in place.
    const StudentItem student = students_.empty() ? StudentItem() : students_.front();
    list.pushBackCustomItem(rows::title("运动数据"));
    list.pushBackCustomItem(makeFigures(student));
    addMovements(list, student);
}

Panel* ClassDetailPop::makeHeader() {
    auto* header = Panel::create({width(), 280});
    auto* avatars = AvatarNode::create();
    ui::place(header, avatars, {width() / 2, header->height() - avatars->height() / 2 - 60});
    avatars->setAvatarScale(1);
    avatars->setAvatarSet(students_, AvatarKind_student);
    avatars->setAvatarCallback(studentsButton, touchHandler());

    std::string names = students_.empty() ? "" : students_.front().student_nickname;
    // A single student is shown by name; with three, the text is the first name followed by
    // "等3个学员".
    if (students_.size() > 1) names = format("%s等%d个学员", names.c_str(), static_cast<int>(students_.size()));
    // Has the same name as the avatars' callback, so a tap on either opens the student list.
    ui::addButton(header,
                  {.name = studentsButton,
                   .size = Size(width() / 2, 76),
                   .title = names,
                   .style = style::body,
                   .anchor = anchor::middleTop,
                   .position = {width() / 2, avatars->frame().y}},
                  touchHandler());
    return header;
}

Panel* ClassDetailPop::makeFigures(const StudentItem& student) const {
    auto* block = Panel::create({width(), 704});
    auto* chart = WaveLineDetailNode::create();
    chart->setWaveLineInfo(student.exercise_hr, student.excellent_exercise_ratio, student.excellent_hr_low_limit,
                           student.excellent_hr_upper_limit, 140, 90);
    ui::place(block, chart, {width() / 2, block->height() - chart->height() / 2 - 80});

    addFigure(block, -1, "rate_icon.png", format("%d%%", student.excellent_exercise_ratio), "高效运动占比", "百分比");
    // The second decimal is cut off, not rounded.
    const float calories = std::trunc(student.course_burned_calorie * 10) / 10;
    addFigure(block, 1, "calorie_icon.png", format("%.1f", calories), "热量消耗", "千卡");
    return block;
}

// Splits the plan by whether the student has a result with the same movement id: with 1, 2 and 3
// planned and a result for 2, the first section shows 2 and the second shows 1 and 3. Results for
// movements outside the plan are not shown.
void ClassDetailPop::addMovements(RefreshListView& list, const StudentItem& student) const {
    const auto& completed = student.completion_movement_list;
    std::vector<movement_data> done;
    std::vector<movement_data> left;
    for (const movement_data& planned : plan_) {
        const auto result =
            std::ranges::find(completed, planned.course_movement_id, &movement_data::course_movement_id);
        if (result == completed.end()) {
            left.push_back(planned);
            continue;
        }
        // Starts from a copy of the planned movement, so names and units come from the plan, while
        // value, repetition and weight are what the student achieved.
        movement_data& achieved = done.emplace_back(planned);
        achieved.value = result->value;
        achieved.repetition = result->repetition;
        achieved.weight = result->weight;
    }
    addSection(list, "完成项目", done);
    addSection(list, "未做项目", left);
}
