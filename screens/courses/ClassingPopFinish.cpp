// The part of ClassingPop that shows the plan and ends the class.

#include <algorithm>
#include <ranges>

#include "model/DateTime.h"
#include "screens/Screen.h"
#include "screens/courses/ClassingPanel.h"
#include "screens/courses/ClassingPop.h"
#include "ui/cells/ListItemNode.h"
#include "ui/cells/StudentListItemNode.h"

namespace {

ClassDataItem& liveClass() {
    return logic().liveClassData;
}

std::vector<int> allStudentIds() {
    std::vector<int> ids;
    for (const StudentItem& student : liveClass().students) ids.push_back(student.student_id);
    return ids;
}

template <class Item, class Member>
std::vector<int> sortedIds(const std::vector<Item>& items, Member member) {
    std::vector<int> ids;
    for (const Item& item : items) ids.push_back(item.*member);
    std::ranges::sort(ids);
    return ids;
}

/// What the server's class is beside the one being taught.
enum class ServerClass { same, otherPlan, otherStudents, unusable };

/// A reply without both lists tells nothing of them. A class without students charges nobody and takes no heart rate,
/// and one that has lost all of its plan rows has none of the movements that the coach confirms.
ServerClass compareWithTheServer(json::View data) {
    if (!data["student_list"].isArray() || !data["movement_list"].isArray()) return ServerClass::same;
    const auto students = readRows(data["student_list"], readParticipant);
    const auto movements = readRows(data["movement_list"], readPlanMovement);
    if (students.empty() || (movements.empty() && !liveClass().movements.empty())) return ServerClass::unusable;
    if (sortedIds(students, &StudentItem::student_id) != sortedIds(liveClass().students, &StudentItem::student_id)) {
        return ServerClass::otherStudents;
    }
    return sortedIds(movements, &ClassInfoItem::course_movement_id) !=
                   sortedIds(liveClass().movements, &ClassInfoItem::course_movement_id)
               ? ServerClass::otherPlan
               : ServerClass::same;
}

constexpr char classGone[] = "服务器上已没有这节课，本机的课程已结束";
constexpr char classEndedOnTheServer[] = "这节课已在服务器上结课，本机的课程已结束";
constexpr char classUnusable[] = "服务器上的这节课缺少学员或动作，本机的课程保持不变";
/// The server's code for a record that it does not have. Any other refusal may pass, and ends no class.
constexpr int notFoundCode = 1004;

void sayTheServersClassIsUnusable(Node& screen) {
    // After the central tip of a refusal, which would cover it.
    screen.schedule(
        "classUnusable", 0, [](float) { layers().addTips(classUnusable, true, false); }, 0);
}

Node* makePlanCell(const ClassInfoItem& movement, std::size_t position) {
    auto* cell = ClassingPanel::makeCell<ListItemNode>(movement.course_movement_id);
    cell->setIndex(format("%02zu", position));
    cell->setType(movement.unit_type);
    cell->setTitle(movement.movement_name);
    cell->setClassNumber(movement);
    return cell;
}

Node* makeCheckCell(const ClassInfoItem& movement) {
    auto* cell = ClassingPanel::makeCell<ListItemNode>(movement.course_movement_id);
    cell->setEdit(true);
    cell->setSelect(true);
    cell->setTitle(movement.movement_name);
    cell->setClassContent(movement, PlanList_live);
    return cell;
}

Node* makeStudentCell(const StudentItem& student) {
    auto* cell = ClassingPanel::makeCell<StudentListItemNode>(student.student_id);
    cell->setSelect(true);
    cell->setTitle(student.student_nickname);
    cell->setAvatar(student.student_id, student.student_avatar, student.student_sex);
    return cell;
}

}  // namespace

void ClassingPop::addPanels() {
    const auto add = [this](const ClassingPanel::Look& look, int z) {
        return addChild(ClassingPanel::create(look, touchHandler()), z);
    };
    planPanel_ = add({.title = "动作列表", .closeButton = "closeList"}, 11);
    listPhaseTime_ = addPhaseTime(planPanel_->footer(), {80, planPanel_->footer()->height() / 2});
    movementPanel_ = add({"请确定完成动作", "closeList2", "完成动作数", "save", "确认结课"}, 12);
    studentPanel_ = add({"请确定上课学员", "closeList3", "上课学员数", "save_user", "确认学员"}, 12);

    studentPanel_->list()->addEventListener(
        [this](RefreshListView*, RefreshListView::EventType event, RefreshDirection, const Touch*) {
            if (event == RefreshListView::EventType::ON_SELECTED_ITEM_END) selectedUserItemEvent();
        });
    observe(notice::updateChoiceClass, [this] { updateChoiceClass(); });
}

void ClassingPop::panelTapped(const std::string& name) {
    if (name == "list" || name == "closeList") {
        planPanel_->setVisible(name == "list");
    } else if (name == "exit") {
        askToFinish();
    } else if (name == "closeList3") {
        showConfirmation(nullptr);
    } else if (name == "save_user") {
        pickedStudentIds_ = selectedStudentIds();
        showConfirmation(movementPanel_);
    } else if (name == "closeList2") {
        showConfirmation(logic().getneed_device() == NeedDevice_required ? nullptr : studentPanel_);
    } else if (name == "save") {
        finishCourse();
    }
}

// The lists

void ClassingPop::requestCourseInfo() {
    api().get_course_info(logic().getCourseID(), 1, 1, 0, onSuccess([this](json::View data) { parseCourseInfo(data); }),
                          this, true);
}

void ClassingPop::parseCourseInfo(json::View data) {
    if (planLoaded_) return;
    // Its end reached the server before a kill, whose restart brought it back: it ends here too.
    if (int status = 0; resumed_ && data.read("course_status", status) && status == CourseStatus_finished) {
        return endClassThatTheServerEnded();
    }
    auto students = readRows(data["student_list"], readParticipant);
    // The class would end with nobody charged. The end asks again.
    if (students.empty()) return sayTheServersClassIsUnusable(*this);
    planLoaded_ = true;

    if (std::string begin, end; data.read("bespeak_begin_time", begin) && data.read("bespeak_end_time", end)) {
        duration_->setText("/" + durationText(LogicMgr::calcTimeSpace(begin, end)));
    }
    liveClass().students = std::move(students);
    // After a restart the server's seats replace those that the class kept; a class begun before classes kept their
    // members has none.
    if (resumed_ || logic().classStudents().empty()) logic().setClassStudents(liveClass().students);
    logic().sortUserList(liveClass().students);
    liveClass().movements = readRows(data["movement_list"], readPlanMovement);
    reloadList();
}

void ClassingPop::reloadList() {
    std::vector<Node*> plan, checks, students;
    for (const ClassInfoItem& movement : liveClass().movements) {
        plan.push_back(makePlanCell(movement, plan.size() + 1));
        checks.push_back(makeCheckCell(movement));
    }
    for (const StudentItem& student : liveClass().students) students.push_back(makeStudentCell(student));

    planPanel_->setCells(plan);
    movementPanel_->setCells(checks);
    studentPanel_->setCells(students);
    updateChoiceClass();
    countStudents();
}

void ClassingPop::updateChoiceClass() {
    movementPanel_->showCount(completionRows().size(), liveClass().movements.size());
}

void ClassingPop::countStudents() {
    studentPanel_->showCount(selectedStudentIds().size(), liveClass().students.size());
}

void ClassingPop::selectedUserItemEvent() {
    if (auto* cell = studentPanel_->list()->selectedCell<StudentListItemNode>()) cell->setSelect(!cell->isSelect());
    countStudents();
}

void ClassingPop::selectAllStudents() {
    for (const StudentItem& student : liveClass().students) {
        if (auto* cell = studentPanel_->cellTagged<StudentListItemNode>(student.student_id)) cell->setSelect(true);
    }
    countStudents();
}

std::vector<int> ClassingPop::selectedStudentIds() const {
    std::vector<int> ids;
    const std::vector<StudentItem>& students = liveClass().students;
    for (auto it = students.rbegin(); it != students.rend(); ++it) {
        const StudentItem& student = *it;
        const auto* cell = studentPanel_->cellTagged<StudentListItemNode>(student.student_id);
        if (cell && cell->isSelect()) ids.push_back(student.student_id);
    }
    return ids;
}

std::vector<std::vector<std::string>> ClassingPop::completionRows() const {
    std::vector<std::vector<std::string>> rows;
    const std::vector<ClassInfoItem>& movements = liveClass().movements;
    for (auto it = movements.rbegin(); it != movements.rend(); ++it) {
        const ClassInfoItem& movement = *it;
        const auto* cell = movementPanel_->cellTagged<ListItemNode>(movement.course_movement_id);
        if (!cell || !cell->isSelect()) continue;
        rows.push_back({std::to_string(movement.course_movement_id), movement.values[ClassInfoItem::valuePlace],
                        movement.values[ClassInfoItem::repetitionPlace], movement.values[ClassInfoItem::weightPlace]});
    }
    return rows;
}

// The end

void ClassingPop::askToFinish() {
    // Nothing can be confirmed without the lists, so a request that failed gets another chance.
    planLoaded_ ? selectAllStudents() : requestCourseInfo();
    pickedStudentIds_.reset();
    showConfirmation(logic().getneed_device() == NeedDevice_none ? studentPanel_ : movementPanel_);
}

void ClassingPop::showConfirmation(const ClassingPanel* panel) {
    showOverlay(nullptr);
    movementPanel_->setVisible(panel == movementPanel_);
    studentPanel_->setVisible(panel == studentPanel_);
}

void ClassingPop::finishCourse() {
    if (finishing_.isPending() || endWaits_) return;
    logic().taughtClass().beginEnd();
    // The end goes once the last batch is kept on the device: a kill after the server's answer loses no rate.
    endWaits_ = true;
    logic().taughtClass().afterWrites(guarded([this] {
        endWaits_ = false;
        sendFinish();
    }));
}

void ClassingPop::sendFinish() {
    const auto finished = [this](const Reply& reply) {
        if (reply.ok()) return onFinishCourseDone();
        // Signed out meanwhile, the class waits for its coach as it is.
        if (LogicMgr::endsSession(reply.code)) return;
        logic().taughtClass().endRefused();
        reloadRefusedClass();
    };
    api().finish_course(pickedStudentIds_.value_or(allStudentIds()), logic().getCourseID(), completionRows(),
                        finishing_.track(onReply(finished)), this, true);
}

void ClassingPop::reloadRefusedClass() {
    const auto reloaded = [this](const Reply& reply) {
        if (reply.ok()) return takeChangedClass(reply.data);
        if (reply.code == notFoundCode) endClassThatIsGone();
    };
    api().get_course_info(logic().getCourseID(), 1, 1, 0, finishing_.track(onReply(reloaded)), this, true);
}

void ClassingPop::takeChangedClass(json::View data) {
    const ServerClass server = compareWithTheServer(data);
    if (server == ServerClass::unusable) sayTheServersClassIsUnusable(*this);
    // Otherwise, the coach's ticks and steppers stay for another save.
    if (server == ServerClass::same || server == ServerClass::unusable) return;

    // The rates taken so far go out as the students' they were taken for; those from now on are the new students'.
    if (server == ServerClass::otherStudents) logic().uploadData();
    planLoaded_ = false;
    parseCourseInfo(data);
    logic().setClassStudents(liveClass().students);
    askToFinish();
    // The coach sees who is in the class now before the end can go, also where the device leaves that choice out.
    if (server == ServerClass::otherStudents) showConfirmation(studentPanel_);
}

void ClassingPop::endClassThatIsGone() {
    onFinishCourseDone();
    // After the central tip of the refusal, which would cover it.
    logic().schedule(
        "classGone", 0, [](float) { layers().addTips(classGone, true, false); }, 0);
}

void ClassingPop::endClassThatTheServerEnded() {
    onFinishCourseDone();
    layers().addTips(classEndedOnTheServer, true, false);
}

void ClassingPop::onFinishCourseDone() {
    post(notice::refreshClassList);
    // The screen may sleep before the strap is let go.
    logic().wakeScreen(false);
    // No sooner: if the request fails, the class goes on. The rates taken since it was sent are the class's too.
    logic().taughtClass().end(TaughtClass::End::finished);
    close();
    logic().visibleStatusBar(true);
    post(notice::classFinished);
    liveClass().clearAllData();
}
