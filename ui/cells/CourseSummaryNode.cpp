/*
 * Builds the head of a movement list from the top down and fills it later in two independent
 * steps. create sets the size and then chains the sections, each of which starts at the y that the
 * one above it returns. showPeople fills the coach and the students from a course, and showFigures
 * fills the three target figures from a reply. Until then the figures show dashes.
 */
#include "ui/cells/CourseSummaryNode.h"

#include "base/util.h"
#include "ui/VisibleRect.h"
#include "ui/cells/MemberParts.h"

namespace {

constexpr float margin = 26;
constexpr float rowLine = 80;
constexpr char bandPicture[] = "mini_line_height.png";
constexpr char arrowPicture[] = "arrow_right.png";

TextStyle plain(float size) {
    return {font::regular, size, color::text};
}

}  // namespace

CourseSummaryNode* CourseSummaryNode::create(const Layout& layout, const TouchCallback& onTouch) {
    auto* node = engine::make<CourseSummaryNode>();
    node->setName("selectUser");
    // Has to come before the rows, which take their width and right-hand positions from this node.
    node->setSize({VisibleRect::width(), layout.height});
    node->addCoachRow(layout, onTouch);
    // Read from the inside out: the students' row returns its lower edge, the figures hang from
    // that and return theirs, and the caption of the list goes below them.
    node->addListCaption(node->addFigures(node->addStudentsRow(layout.coachRowBottom, onTouch)));
    return node;
}

Button* CourseSummaryNode::addRow(const std::string& name, const std::string& caption, const Rect& frame,
                                  const TouchCallback& onTouch) {
    // The frame is in this node's coordinates, while the caption and the band are children of the
    // button and count from its own corner.
    auto* row = ui::addButton(this, {.name = name, .size = frame.size(), .position = frame.center()}, onTouch);
    ui::addLabel(row, caption, plain(28), anchor::middleLeft, {margin, rowLine});
    // Uses the node's width for the middle of the row, which holds because both rows span the
    // whole node.
    ui::addImage(row, bandPicture, anchor::middleBottom, {width() / 2, 0});
    return row;
}

void CourseSummaryNode::addCoachRow(const Layout& layout, const TouchCallback& onTouch) {
    auto* row = addRow("change", "授课教练", {0, layout.coachRowBottom, width(), layout.coachRowHeight}, onTouch);
    coach_ = ui::place(row, AvatarNode::create(), {width() - 65, layout.avatarY}, 1);
}

float CourseSummaryNode::addStudentsRow(float top, const TouchCallback& onTouch) {
    // The row hangs down from `top`: with 500 it covers 380 to 500, and 380 is returned.
    auto* row = addRow("student", "上课学员", {0, top - 120, width(), 120}, onTouch);
    names_ = ui::addLabel(row, "", style::largeStrong, anchor::middleRight, {width() - 52, rowLine});
    ui::addImage(row, arrowPicture, anchor::middleRight, {width(), rowLine});
    return row->frame().y;
}

float CourseSummaryNode::addFigures(float top) {
    Label* title = ui::addLabel(this, "本次训练目标", plain(28), anchor::middleLeft, {margin, top});
    // The title's height is known only after it is made, so it is created at `top` and then
    // lowered by that height.
    title->setY(top - title->height());
    const float rule = ui::addRule(this, {width() / 2, title->frame().y - margin})->y();

    // Puts a caption 26 under the rule and the value directly below it, and returns the value, the
    // one part that changes later. `side` aligns both, so the outer columns keep to the margins
    // and the middle one is centred.
    const auto addColumn = [&](const char* caption, const char* value, Vec2 side, float x) {
        const Label* above = ui::addLabel(this, caption, plain(24), side, {x, rule - margin});
        return ui::addLabel(this, value, plain(28), side, {x, above->frame().y});
    };
    targetScore_ = addColumn("目标分数", "--分", anchor::topLeft, margin);
    duration_ = addColumn("训练时间", "--分钟", anchor::middleTop, width() / 2);
    movementCount_ = addColumn("项目数量", "--项", anchor::topRight, width() - margin);
    // The columns share their styles and start, so the bottom of the first stands for all three.
    return targetScore_->frame().y;
}

void CourseSummaryNode::addListCaption(float top) {
    const auto* band = ui::addImage(this, bandPicture, anchor::middleTop, {width() / 2, top - margin});
    ui::addLabel(this, "动作项目", plain(28), anchor::middleLeft, {margin, band->frame().center().y - 50});
    ui::addRule(this, {width() / 2, 0});
}

void CourseSummaryNode::showPeople(const StudentClassItem& course) {
    // Leaves the coach as he is too, not just the names.
    if (course.course_student_list.empty()) return;
    coach_->setAvatar(course.coach.coach_id, course.coach.avatar, course.coach.sex, AvatarKind_coach);
    names_->setText(member::joinedNames(course.course_student_list, 10));
}

void CourseSummaryNode::showFigures(json::View info) {
    if (int score = 0; info.read("target_score", score)) targetScore_->setText(format("%d分", score));
    // The duration needs both times; with one of them missing the old text stays.
    if (std::string begin, end; info.read("bespeak_begin_time", begin) && info.read("bespeak_end_time", end)) {
        const long long seconds = util::getLongTime(end) - util::getLongTime(begin);
        // Whole minutes, rounded down: 3660 seconds show 61分钟.
        duration_->setText(format("%lld分钟", seconds / 60));
    }
    const json::View movements = info["movement_list"];
    // An empty list is still an array and shows 0项, while a missing one leaves the text alone.
    if (movements.isArray()) movementCount_->setText(format("%zu项", movements.size()));
}
