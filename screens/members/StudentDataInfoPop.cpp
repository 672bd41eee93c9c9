/*
 * Shows a member's present figures and a chart that plots either weight or body fat. The page is
 * built without data in `init`; `updateInfo` then sends two independent requests, one for the name
 * and figures, the other for the measurements. The measurements replace `logic().bodyDataList`,
 * which the chart plots and the history layer opened from here reads as well. Tapping a mode
 * button only plots that list again and sends nothing.
 */
#include "screens/members/StudentDataInfoPop.h"

#include "screens/Screen.h"
#include "screens/members/BodyChart.h"
#include "screens/members/BodyFigures.h"
#include "screens/members/GuideAddUserBodyPop.h"
#include "screens/members/StudentHistoryDataPop.h"
#include "ui/AvatarNode.h"

namespace {

constexpr float modeButtonSide = 124;

}  // namespace

bool StudentDataInfoPop::init() {
    if (!initPage(tr(Text::bodyData))) return false;
    // Should the request fail, neither the chart nor the history may show the member who was open before.
    logic().bodyDataList.clear();
    addHeader();
    figures_ = BodyFigures::create({});
    column().pushBackCustomItem(figures_);
    addSeparator();
    addChart();
    addBigButton(addBlock(bigButtonHeight), 0, "更新体况", "updateData");
    addLinkRow("历史体况", "history");
    return true;
}

void StudentDataInfoPop::addHeader() {
    Panel* header = addPortrait();
    auto* name = ui::addLabel(header, " ", style::body, anchor::middle, {});
    name->setPosition({avatar_->x(), avatar_->frame().y - name->height()});
    setNameLabel(name, 10);
    ui::addRule(header, {width() / 2, 0});
}

// The chart

void StudentDataInfoPop::addChart() {
    // The position of a mode button is its middle, so with 62 + 77 = 139 the two middles lie 278
    // apart, which leaves a gap of 154 between buttons 124 wide.
    constexpr float fromMiddle = modeButtonSide / 2 + 77;
    Panel* block = addBlock(480);
    weightButton_ = addModeButton(block, width() / 2 - fromMiddle, "weight", "体重");
    bodyFatButton_ = addModeButton(block, width() / 2 + fromMiddle, "rate", "体脂率");
    // Has to agree with the initial `isWeightChart_`, because `chooseChart(true)` returns early at
    // the start and would not set this icon.
    weightButton_.icon->setPicture("weight_pressed_icon.png");
    chartDrawNode_ = block->addChild(BodyChart::create(width()));
}

// The name serves twice: `touchEvent` recognises the tap by it, and the pictures are found by it,
// so "rate" needs "rate_normal_icon.png" and "rate_pressed_icon.png".
StudentDataInfoPop::ModeButton StudentDataInfoPop::addModeButton(Node* block, float x, const std::string& name,
                                                                 const std::string& caption) {
    auto* button = ui::addButton(block,
                                 {.name = name,
                                  .size = Size(modeButtonSide, modeButtonSide),
                                  .anchor = anchor::middleTop,
                                  .position = {x, block->height()}},
                                 touchHandler());
    return {
        name, ui::addImage(button, name + "_normal_icon.png", anchor::middle, button->center()),
        ui::addLabel(button, caption, style::tinyMuted, anchor::middleTop, {modeButtonSide / 2, modeButtonSide / 6})};
}

void StudentDataInfoPop::ModeButton::setChosen(bool chosen) const {
    icon->setPicture(name + (chosen ? "_pressed_icon.png" : "_normal_icon.png"));
    caption->setColor(chosen ? color::accent.withAlpha(225) : color::muted);
}

void StudentDataInfoPop::chooseChart(bool weight) {
    // The exchange stores the new choice and yields the old one. A tap on "rate" while weight is
    // shown compares true with false and goes on; a second tap compares false with false and
    // stops.
    if (std::exchange(isWeightChart_, weight) == weight) return;
    weightButton_.setChosen(weight);
    bodyFatButton_.setChosen(!weight);
    redrawChart();
}

void StudentDataInfoPop::redrawChart() {
    // The choice is passed as a pointer to a member, so both charts share one list and one drawing
    // path.
    chartDrawNode_->plot(logic().bodyDataList, isWeightChart_ ? &BodyDataItem::weight : &BodyDataItem::bfr);
}

// Requests and touches

void StudentDataInfoPop::updateInfo() {
    const auto onInfo = [this](json::View info) {
        showIdentity(info);
        figures_->show(info["body"]);
    };
    api().get_student_info(studentId(), "", 1, 1, 1, 0, 1, 0, onSuccess(onInfo), this, true);

    const auto onMeasurements = [this](json::View data) {
        // A reply without rows leaves the list and the chart as they are.
        if (!data.has("rows")) return;
        // The list is replaced as a whole before drawing, and the chart follows whichever mode is
        // chosen when the reply arrives.
        logic().bodyDataList = readRows(data["rows"], readBodyData);
        redrawChart();
    };
    api().get_student_body_data_list(studentId(), 0, 0, onSuccess(onMeasurements), this, true);
}

void StudentDataInfoPop::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == "weight" || name == "rate") {
        chooseChart(name == "weight");
    } else if (name == "history") {
        layers().open<StudentHistoryDataPop>();
    } else if (name == "updateData") {
        if (auto* pop = layers().open<GuideAddUserBodyPop>()) pop->setStudentInfo(student(), false);
    } else {
        MemberPage::touchEvent(sender, phase);
    }
}
