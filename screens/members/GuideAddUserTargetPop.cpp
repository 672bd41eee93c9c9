/*
 * Lays out the target form: a weight row and a body fat row, then a block with the score. The
 * fields, the save button and the score labels belong to `TargetLayer`; this class only creates or
 * places them.
 */
#include "screens/members/GuideAddUserTargetPop.h"

#include "screens/Screen.h"

bool GuideAddUserTargetPop::init() {
    if (!initForm(tr(Text::trainingTarget))) return false;
    saveButton_ = addBottomBar("save", "完成");
    saveButton_->setEnabled(false);
    addFormList(bottomBarHeight);
    addRows();
    addScoreBlock();
    return true;
}

void GuideAddUserTargetPop::addRows() {
    ui::addLabel(addBlock(66), "身体数据", style::body, anchor::middleLeft, {26, 33});
    weight_ = addMeasureRow(1, weightCaption, measure::weight, notice::updateClassItemWeight, weightPlaceholder,
                            "weight_icon.png");
    bodyFat_ = addMeasureRow(2, bfrCaption, measure::bodyFat, notice::updateClassItemFatTarget, bfrPlaceholder,
                             "fat_icon.png");
}

void GuideAddUserTargetPop::addScoreBlock() {
    Panel* block = addBlock(476);
    addScore(block, {.title = "训练PAT目标值"});
    // Title, score and level stand one step apart, going down: a score text 40 high gives a step
    // of 24, so the level ends up 48 below the title.
    const Vec2 step{0, scoreText_->height() / 2 + 4};
    scoreTitle_->setPosition({width() / 2, block->height() - 140 - scoreTitle_->height()});
    scoreText_->setPosition(scoreTitle_->position() - step);
    levelText_->setPosition(scoreText_->position() - step);
}
