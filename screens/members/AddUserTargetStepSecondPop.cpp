/*
 * Lays out the weight and body fat fields with the target score beneath them, and settles how many
 * wizard steps close when the person finishes or skips. Each element is placed from the one above
 * it, so `init` must add the fields before the score. Taps other than the skip button pass on to
 * `TargetLayer`.
 */
#include "screens/members/AddUserTargetStepSecondPop.h"

#include "screens/Screen.h"
#include "ui/AutoTextField.h"

namespace {

/// Phone, profile, packages, body data and photos.
constexpr int earlierSteps = 5;

}  // namespace

bool AddUserTargetStepSecondPop::init() {
    if (!initForm(tr(Text::setTarget))) return false;
    enableTopBarRightLanguageID(Text::skip, color::white, touchHandler());
    saveButton_ = addWizardButton("save", "完 成");
    saveButton_->setEnabled(false);
    addScoreBelow(*addFields());
    return true;
}

// Both fields are made alike, so moving down by the upper one's height plus 35 leaves a gap of 35
// between them.
Node* AddUserTargetStepSecondPop::addFields() {
    AutoTextField* upper = addPickedField(this, weightCaption, "weight", getTopY() - 100);
    AutoTextField* lower = addPickedField(this, bfrCaption, "fat", upper->y() - upper->height() - 35);
    weight_ = addMeasure(upper, "weight", measure::weight, notice::updateClassItemWeight, weightPlaceholder);
    bodyFat_ = addMeasure(lower, "fat", measure::bodyFat, notice::updateClassItemFatTarget, bfrPlaceholder);
    return lower;
}

void AddUserTargetStepSecondPop::addScoreBelow(const Node& field) {
    addScore(this, {.title = "学员目标总分", .levelColor = color::text});
    // One step is used twice, which keeps the title and the level equally far from the score: 50
    // for a score text 60 high.
    const Vec2 step{0, scoreText_->height() / 2 + 20};
    scoreTitle_->setPosition({width() / 2, field.y() - field.height() - 60});
    scoreText_->setPosition(scoreTitle_->position() - step);
    levelText_->setPosition(scoreText_->position() - step);
}

void AddUserTargetStepSecondPop::setStudentId(int studentId, bool wizard, const std::string& weight,
                                              const std::string& bfr) {
    setRightButtonVisible(wizard);
    TargetLayer::setStudentId(studentId, wizard, weight, bfr);
}

void AddUserTargetStepSecondPop::onTap(const std::string& name) {
    if (name != "RightButton") return TargetLayer::onTap(name);
    // Skipping also closes the list that the wizard started from.
    skip([this] { layers().closeSteps(this, earlierSteps + 1); });
}

// Closes one step fewer than skipping does, five against six, so the list that the wizard started
// from stays open.
void AddUserTargetStepSecondPop::finishGuide() {
    layers().closeSteps(this, earlierSteps);
}
