/*
 * Builds a member page whose lower part takes one of two forms: the full one with target, figures
 * and links, or a short one that invites the user to add data. `form_` has a value just while the
 * full form stands, and its pointers lead to nodes in the column, so `handleUserInfo` changes both
 * together. `init` starts with the full form. Each info reply may then swap the form before its
 * values are written.
 */
#include "screens/members/StudentDetailInfoPop.h"

#include "screens/Screen.h"
#include "screens/members/BodyFigures.h"
#include "screens/members/GuideAddStudentTargetPop.h"
#include "ui/AddCompanyTextNode.h"
#include "ui/AddTextFormNode.h"

namespace {

/// The header and its separator.
constexpr int permanentRows = 2;

void showNote(AddTextFormNode* row, const std::string& note) {
    row->setValue(note, true, true);
    row->setTextValueSize(20);
}

}  // namespace

bool StudentDetailInfoPop::init() {
    if (!initPage(tr(Text::studentDetail))) return false;
    addHeader();
    addSeparator();
    handleUserInfo(true);
    return true;
}

void StudentDetailInfoPop::addHeader() {
    const TextStyle dark = style::body;
    const TextStyle muted = style::bodyMuted;
    Panel* header = addPortrait();
    avatar_->setAvatarCallback("uinfo", touchHandler());

    auto* nameButton = ui::addButton(header,
                                     {.name = "uinfo",
                                      .size = Size(width() / 2, 76),
                                      .anchor = anchor::middleTop,
                                      .position = avatar_->frame().at(anchor::middleBottom)},
                                     touchHandler());
    // The user's own nickname stands here until a reply brings the member's.
    setNameLabel(ui::addLabel(nameButton, api().getNickname(), dark, anchor::middle, nameButton->center()), 10);
    finishedLessons_ = ui::addStyledText(header, {{"总完成 ", muted}, {" ", dark}, {" 节", muted}},
                                         anchor::middleBottom, {width() / 2, 20});
}

// The two forms

void StudentDetailInfoPop::handleUserInfo(bool full) {
    // An empty `form_` also describes the page before anything is built, so the first call has to
    // pass true; with false it would return here and leave the page without a lower part.
    if (full == form_.has_value()) return;
    // The pointers are dropped before the nodes they lead to are removed. Items go from the end,
    // which keeps the header and its separator.
    form_.reset();
    while (column().itemCount() > permanentRows) column().removeLastItem();
    // `emplace` comes first so that `addTopInfo` fills the stored form through its reference, not
    // a temporary one.
    full ? addTopInfo(form_.emplace(FullForm{})) : initUserInfo();
}

void StudentDetailInfoPop::addTopInfo(FullForm& form) {
    addTargetBlock(form);
    form.classRecordRow = addLinkRow("上课记录", "history");
    addSeparator();
    form.bodyDetailRow = addLinkRow("体况详情", "detailBtn");
    form.figures = BodyFigures::create({.valueY = 26});
    column().pushBackCustomItem(form.figures);
    addLinkRow("身体相册", "photo");
    form.packageRow = initCourseInfo();
}

void StudentDetailInfoPop::addTargetBlock(FullForm& form) {
    Panel* block = addBlock(420);
    auto* row = AddTextFormNode::create(AutoTextFieldType::headerArrow, 0, 0, width(), block->height());
    row->setLeftText("训练目标");
    row->setTextFormButton("change", touchHandler());
    ui::place(block, row, block->center());
    form.targetBar = addTargetBar(block, block->height() - 122);

    // Figure and caption share one position: the figure stands on it and the caption hangs below
    // it, so they meet at height 104.
    for (std::size_t i = 0; i < statistics.size(); ++i) {
        const Vec2 position{statisticX(i), 104};
        form.numbers[i] = ui::addLabel(block, "--", style::figure, anchor::middleBottom, position);
        auto* caption = RowNode::create<AddCompanyTextNode>("class_item_bg.png", {width() / 3, 60});
        caption->setAnchor(anchor::middleTop);
        caption->setTextContent(statistics[i].caption, statistics[i].unit);
        ui::place(block, caption, position);
    }
}

// `form_` stays empty here, which is how the content methods know that there are no target,
// figures or notes to fill.
void StudentDetailInfoPop::initUserInfo() {
    Panel* panel = addBlock(height() / 2);
    ui::addLabel(panel, "尚未添加学员身体数据", style::bodyMuted, anchor::middle, panel->center() + Vec2(0, 40));
    addBigButton(panel, 40, "添加数据", "addUserInfo");
    initCourseInfo();
}

AddTextFormNode* StudentDetailInfoPop::initCourseInfo() {
    addSeparator();
    return addLinkRow("课程套餐", "viewProduct");
}

// Content

void StudentDetailInfoPop::updateInfo() {
    requestInfo();
    requestLastClass(0);
}

void StudentDetailInfoPop::showInfo(json::View info) {
    // The header outlasts both forms, so its count is set before the form is looked at. Element 1
    // is the number between the two words: 12 gives "总完成 12 节".
    if (int count = 0; info["course"].read("finished_course", count))
        finishedLessons_->setText(1, std::to_string(count));
    // Without a verdict the present form stays. The swap has to come before the writes below, so
    // that a newly built full form is filled by the same reply.
    if (const auto complete = isComplete(info)) handleUserInfo(*complete);
    if (!form_) return;

    showTargetScore(*form_->targetBar, info);
    showStatistics(form_->numbers, info);
    form_->figures->show(info["body"]);
    if (std::string date; info["body"].read("measure_date", date))
        showNote(form_->bodyDetailRow, "上次更新时间：" + date);
    showNote(form_->packageRow, expiryWarning(info));
    form_->packageRow->setTextValueColor(color::alarm.withAlpha(225));
}

// This reply is independent of the info reply and may find the short form, which has no such row;
// the line is then dropped, not kept for later.
void StudentDetailInfoPop::showLastClass(const std::string& line) {
    if (form_) showNote(form_->classRecordRow, line);
}

void StudentDetailInfoPop::openTargetEditor(const std::string& weight, const std::string& bodyFat) {
    if (auto* pop = layers().open<GuideAddStudentTargetPop>()) pop->setStudentId(studentId(), false, weight, bodyFat);
}
