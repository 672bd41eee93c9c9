/*
 * Lays a whole member page on one panel and fills it from separate replies. During building `top_`
 * is a cursor that starts at the panel's upper edge and sinks with each block, so the order of
 * calls in `init` is the order on the page. The builders keep pointers to the labels that change,
 * and the replies requested by `updateInfo` write into them. The info reply also decides whether
 * the cover over the middle is shown.
 */
#include "screens/members/StudentInfoPop.h"

#include "screens/Screen.h"
#include "screens/members/BodyFigures.h"
#include "screens/members/GuideAddUserTargetPop.h"
#include "ui/cells/LineProgressNode.h"
#include "ui/cells/MemberParts.h"
#include "ui/cells/PhotoItemNode.h"

namespace {

constexpr float margin = 26;
constexpr float standardRowHeight = 112;
constexpr char bandPicture[] = "mini_line_height.png";
const TextStyle dark = style::small;
const TextStyle note = style::captionSecondary;

ImageView* addArrow(Node* row) {
    return ui::addImage(row, "arrow_right.png", anchor::middleRight, row->size().at(anchor::middleRight));
}

}  // namespace

bool StudentInfoPop::init() {
    if (!initPage(tr(Text::studentDetail))) return false;
    // All blocks have to fit into this fixed height, because the cursor is not checked against the
    // lower edge.
    page_ = addBlock(1270);
    page_->setName("selectUser");
    top_ = page_->height();

    addHeader();
    addStatistics();
    // Remembered between the statistics and the target, so the cover spans target, body data and
    // photos. `addOverlay` has to run before the packages move the cursor further, or it would
    // cover those too.
    const float overlayTop = top_;
    addTarget();
    addBodyData();
    addPhotos();
    addOverlay(top_, overlayTop);
    addPackagesAndClasses();
    return true;
}

// Blocks

void StudentInfoPop::addHeader() {
    Button* header = addRowButton("uinfo", 160);
    addArrow(header);
    avatar_ = member::addAvatar(header, margin);
    const Vec2 start{avatar_->frame().right() + margin, header->height() / 2};
    setNameLabel(ui::addLabel(header, "--", style::titleStrong, anchor::middleLeft, start + Vec2(0, 25)), 5);
    // `showSummary` addresses these elements by index: 0 is the targets, 1 the spot, 2 the count.
    // A new element in front would shift them.
    summary_ = ui::addStyledText(header,
                                 {{"-- ", style::smallSecondary},
                                  StyledText::Element::ofPicture("small_spot.png"),
                                  {" --", dark},
                                  {" 总完成课时", note}},
                                 anchor::middleLeft, start - Vec2(0, 25));
    ui::addRule(page_, {width() / 2, top_});
}

void StudentInfoPop::addStatistics() {
    for (std::size_t i = 0; i < statistics.size(); ++i) {
        const Label* caption =
            ui::addLabel(page_, statistics[i].caption, dark, anchor::middleTop, {statisticX(i), top_ - 52});
        numbers_[i] =
            ui::addLabel(page_, "--", style::number, anchor::middleTop, caption->frame().at(anchor::middleBottom));
        // The unit is a child of its number and so moves with it, but its place beside the text is
        // left to `placeUnits`.
        units_[i] = ui::addLabel(numbers_[i], statistics[i].unit, note, anchor::middleLeft, {});
    }
    placeUnits();
    top_ -= 180;
    addBand();
}

// Each unit stands 5 to the right of its number's right edge, a quarter of the way up. That edge
// moves when the text changes width, so this has to follow every change of the numbers.
void StudentInfoPop::placeUnits() {
    for (Label* unit : units_) unit->setPosition(unit->parent()->size().at({1, 0.25}) + Vec2(5, 0));
}

void StudentInfoPop::addTarget() {
    addTitledRow("change", "student_target_icon.png", "学员目标");
    ui::addRule(page_, {width() / 2, top_});
    targetBar_ = addTargetBar(page_, top_ - margin);
    // Taken from the bar's real lower edge, so the blocks below follow if the bar changes height.
    top_ = targetBar_->frame().y - margin;
    addBand();
}

void StudentInfoPop::addBodyData() {
    measureDate_ = addTitledRow("detailBtn", "details_icon.png", "体况详情");
    measureDate_->setText("上次更新时间：----.--.--");
    ui::addRule(page_, {width() / 2, top_});
    figures_ = BodyFigures::create({.valueFont = font::number,
                                    .heightFontSize = 32,
                                    .captionColor = color::secondary,
                                    .unitRise = 0,
                                    .captionRise = 2});
    top_ -= figures_->height();
    ui::place(page_, figures_, {0, top_});
    addBand();
}

void StudentInfoPop::addPhotos() {
    Button* row = addRowButton("photo", standardRowHeight);
    photos_ = ui::place(row, RowNode::create<PhotoItemNode>("student_item_bg.png", row->size()), row->center());
}

void StudentInfoPop::addPackagesAndClasses() {
    addBand();
    expired_ = addTitledRow("viewProduct", "course_icon.png", "课程套餐");
    expired_->setStyle({font::regular, 24, color::alarm.withAlpha(225)});
    addBand();
    lastClass_ = addTitledRow("history", "current_icon.png", "上课记录");
    lastClass_->setText("最近上课时间：----.--.--");
    ui::addRule(page_, {width() / 2, top_});
}

// The cover has no name and no handler; only the button on it reports a tap, as "addUserInfo". It
// starts hidden, so the placeholders show until an info reply finds the member incomplete.
void StudentInfoPop::addOverlay(float bottom, float top) {
    overlay_ = ui::addButton(page_, {.picture = bandPicture,
                                     .size = Size(width(), top - bottom),
                                     .position = {width() / 2, (top + bottom) / 2},
                                     .z = 1});
    overlay_->setVisible(false);
    const auto* picture = ui::addImage(overlay_, "no_data_tips.png", anchor::middle, overlay_->center() + Vec2(0, 80));
    auto* button = ui::addButton(
        overlay_,
        {.name = "addUserInfo", .picture = "add_new_item.png", .title = "完善学员信息", .style = style::largeGreen},
        touchHandler());
    button->setPosition({picture->x(), picture->frame().y - button->height() * 3 / 4});
}

// The cursor sinks by the picture's own height, so another picture shifts all that is built after
// it.
void StudentInfoPop::addBand() {
    top_ -= ui::addImage(page_, bandPicture, anchor::middleTop, {width() / 2, top_})->height();
}

Button* StudentInfoPop::addRowButton(const std::string& name, float rowHeight) {
    // The cursor moves first because the button is placed by its lower left corner: at 1270 a row
    // 160 high is put at 1110 and reaches up to 1270.
    top_ -= rowHeight;
    return ui::addButton(
        page_, {.name = name, .size = Size(width(), rowHeight), .anchor = anchor::bottomLeft, .position = {0, top_}},
        touchHandler());
}

Label* StudentInfoPop::addTitledRow(const std::string& name, const std::string& icon, const std::string& title) {
    Button* row = addRowButton(name, standardRowHeight);
    const auto* picture = ui::addImage(row, icon, anchor::middleLeft, {margin, row->height() / 2});
    member::placeAfter(ui::addLabel(row, title, dark, anchor::middleLeft, {}), picture, 16);
    // The label is anchored by its right end at the arrow's left edge, so longer text grows
    // towards the title.
    return ui::addLabel(row, "", note, anchor::middleRight, addArrow(row)->frame().at(anchor::middleLeft));
}

// Content

void StudentInfoPop::updateInfo() {
    requestInfo();
    const auto onPhotos = [this](json::View data) {
        // If no date can be read, the photo row keeps what it shows.
        if (std::string date; data["rows"][0].read("upload_date", date)) photos_->setPhotoTime(date);
    };
    api().get_student_body_photo_list(studentId(), "", 1, 0, onSuccess(onPhotos), this, true);
    requestLastClass(logic().getUserID());
}

void StudentInfoPop::showInfo(json::View info) {
    showSummary(info);
    showStatistics(numbers_, info);
    // Has to come after the new numbers are set, since the units are placed by their widths.
    placeUnits();
    showTargetScore(*targetBar_, info);
    figures_->show(info["body"]);
    if (std::string date; info["body"].read("measure_date", date)) measureDate_->setText("上次更新时间：" + date);
    expired_->setText(expiryWarning(info));
    // Without a verdict the cover stays as it was.
    if (const auto complete = isComplete(info)) overlay_->setVisible(!*complete);
}

void StudentInfoPop::showSummary(json::View info) {
    // Works on a copy of the present elements, so a value that the reply lacks keeps its earlier
    // text. The targets also change from the placeholder's style to the dark one, hence the whole
    // element is replaced; for the count the text is enough, 12 becoming " 12".
    std::vector<StyledText::Element> elements = summary_->elements();
    if (std::string targets; info.read("student_all_target_type_name", targets)) elements[0] = {targets + " ", dark};
    if (int count = 0; info["course"].read("finished_course", count)) elements[2].text = format(" %d", count);
    summary_->setElements(std::move(elements));
}

void StudentInfoPop::openTargetEditor(const std::string& weight, const std::string& bodyFat) {
    if (auto* pop = layers().open<GuideAddUserTargetPop>()) pop->setStudentId(studentId(), false, weight, bodyFat);
}
