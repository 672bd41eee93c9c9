/*
 * Lets a target for weight and body fat be chosen on two rulers in one scrolling page, with the
 * score below. Moving a ruler calls `getScore`, and `showTarget` and `chosenTarget` carry the
 * values between the rulers and `TargetLayer`. The score box is placed from the lower ruler, so
 * the rulers come first.
 */
#include "screens/members/GuideAddStudentTargetPop.h"

#include "screens/Screen.h"
#include "ui/AddTargetRulerNode.h"

namespace {

constexpr float pageHeight = 940;
constexpr float rulerHeight = 350;
constexpr float scoreBoxHeight = 220;

}  // namespace

bool GuideAddStudentTargetPop::init() {
    if (!initForm(tr(Text::trainingTarget))) return false;
    saveButton_ = addBottomBar("save", "完成");
    saveButton_->setEnabled(false);
    addFormList(bottomBarHeight);

    Panel* page = addBlock(pageHeight);
    // This gives 940 - 175 - 80 = 685 for the first ruler and 685 - 350 + 20 = 355 for the second,
    // so the two overlap by 20.
    const float firstY = pageHeight - rulerHeight / 2 - 80;
    weightRuler_ = addRuler(page, weightCaption, measure::weight, firstY);
    bfrRuler_ = addRuler(page, bfrCaption, measure::bodyFat, firstY - rulerHeight + 20);
    // `addScoreBox` and the target methods use the rulers unchecked, so `init` fails without them.
    if (!weightRuler_ || !bfrRuler_) return false;
    addScoreBox(page);
    return true;
}

AddTargetRulerNode* GuideAddStudentTargetPop::addRuler(Node* page, const char* title, const Measure& measure, float y) {
    auto* ruler = RowNode::create<AddTargetRulerNode>("class_item_bg.png", {width(), rulerHeight});
    if (!ruler) return nullptr;
    ruler->setContentText(title, "0.0", measure.unit);
    ruler->setMinMaxValue(measure.lowest, measure.highest);
    // Added last, so that setting the text and the range cannot call `getScore` while the ruler
    // members are still null.
    ruler->addListener(guarded([this] { getScore(); }));
    return ui::place(page, ruler, {width() / 2, y});
}

void GuideAddStudentTargetPop::addScoreBox(Node* page) {
    auto* band = ui::addImage(page, "mini_line_height.png", anchor::middleBottom, bfrRuler_->position());
    band->setY(bfrRuler_->y() - (rulerHeight - band->height()) / 2);
    auto* scoreBox = ui::place(page, Panel::create({width(), scoreBoxHeight}),
                               {0, band->y() - band->height() / 2 - scoreBoxHeight - 52});

    addScore(scoreBox,
             {.title = "训练PAT目标值", .titleFont = font::regular, .score = {font::condensed, 90, color::text}});
    scoreTitle_->setPosition({width() / 2, scoreBoxHeight - scoreTitle_->height() / 2});
    // Each text hangs from the one before it, so the order matters. With a title 30 high and a
    // score 90 high they stand at 205, 120 and 90.
    scoreText_->setPosition(scoreTitle_->position() - Vec2(0, scoreText_->height() / 2 + 40));
    levelText_->setPosition(scoreText_->position() - Vec2(0, scoreText_->height() / 3));
}

void GuideAddStudentTargetPop::showTarget(const Target& target) {
    // An empty part leaves its ruler where it stands.
    if (!target.weight.empty()) weightRuler_->setNumber(target.weight);
    if (!target.bfr.empty()) bfrRuler_->setNumber(target.bfr);
}

TargetLayer::Target GuideAddStudentTargetPop::chosenTarget() const {
    return {weightRuler_->getNumber(), bfrRuler_->getNumber()};
}
