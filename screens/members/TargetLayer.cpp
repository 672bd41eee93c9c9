/*
 * Holds a target weight and body fat as text, has the server rate the pair and saves it. The pair
 * comes from the caller, from the member's stored target or from picks, and once both halves are
 * there `getScore` asks for the rating. Rating and saving both read the pair through
 * `chosenTarget`, so an override changes what is rated and what is stored. The save button and the
 * score labels must exist before a target is set.
 */
#include "screens/members/TargetLayer.h"

#include "screens/Screen.h"

void TargetLayer::addScore(Node* parent, const ScoreLook& look) {
    scoreTitle_ = ui::addLabel(parent, look.title, {look.titleFont, 32, color::text}, anchor::middleBottom, {});
    scoreText_ = ui::addLabel(parent, "0", look.score, anchor::middle, {});
    levelText_ = ui::addLabel(parent, "完成难度：--", {font::regular, 24, look.levelColor}, anchor::middleTop, {});
    setScoreVisible(false);
}

void TargetLayer::setScoreVisible(bool visible) {
    for (Label* label : {scoreTitle_, scoreText_, levelText_}) label->setVisible(visible);
}

// The target

void TargetLayer::setStudentId(int studentId, bool guided, const std::string& weight, const std::string& bfr) {
    studentItem_.student_id = studentId;
    guided_ = guided;
    // Cuts off the units: "62.5kg" becomes "62.5". Without a unit `find` returns `npos`, and
    // `substr` then keeps the whole text.
    target_ = {weight.substr(0, weight.find("kg")), bfr.substr(0, bfr.find('%'))};
    if (!target_.isComplete()) return;
    showTarget(target_);
    getScore();
    saveButton_->setEnabled(true);
}

void TargetLayer::viewWillAppear() {
    // A complete pair isn't loaded again, so the user's picks survive when the view reappears.
    if (target_.isComplete()) return;
    const auto onLoaded = onSuccess([this](json::View data) { showStoredTarget(data["target"]); });
    api().get_student_info(studentItem_.student_id, "", 0, 0, 0, 1, 0, 0, onLoaded, this, true);
}

void TargetLayer::showStoredTarget(json::View stored) {
    // Holds just what this answer contains, so `showTarget` leaves a field alone if nothing is
    // stored for it. `target_` may have its other half already.
    Target loaded;
    if (float weight = 0; stored.read("target_weight", weight))
        target_.weight = loaded.weight = format("%.01f", weight);
    if (float bfr = 0; stored.read("target_bfr", bfr)) target_.bfr = loaded.bfr = format("%.01f", bfr);
    showTarget(loaded);
    if (target_.isComplete()) getScore();
}

void TargetLayer::showTarget(const Target& target) {
    if (!target.weight.empty()) weight_->setValue(target.weight);
    if (!target.bfr.empty()) bodyFat_->setValue(target.bfr);
}

// The field's address tells which half changed; a field other than `weight_` counts as body fat.
void TargetLayer::onPicked(MeasureField& field) {
    (&field == weight_ ? target_.weight : target_.bfr) = field.value();
    if (target_.isComplete()) getScore();
    saveButton_->setEnabled(target_.isComplete());
}

// Its score

void TargetLayer::getScore() {
    const Target target = chosenTarget();
    const auto onScored = onSuccess([this](json::View data) { showScore(data); });
    api().get_target_score(studentItem_.student_id, target.weight, target.bfr, onScored, this, true);
}

void TargetLayer::showScore(json::View data) {
    // Comes before the score is read, so an answer without a usable rating still lets the user
    // save.
    saveButton_->setEnabled(true);
    int score = 0;
    std::string level;
    if (!readTruncated(data, "target_score", score) || !data.read("score_level", level)) return;
    scoreText_->setText(std::to_string(score));
    levelText_->setText(format("完成难度：%s", level.c_str()));
    setScoreVisible(true);
}

// Saving

void TargetLayer::onTap(const std::string& name) {
    name == "save" ? save() : MeasureLayer::onTap(name);
}

void TargetLayer::save() {
    const Target target = chosenTarget();
    // A screen without pick fields leaves `weight_` null; the check stands for both fields. The
    // body fat warning waits until there is a weight, so one prompt shows at a time.
    if (weight_) {
        weight_->setWarning(target.weight.empty() ? weightPlaceholder : "");
        bodyFat_->setWarning(target.bfr.empty() && !target.weight.empty() ? bfrPlaceholder : "");
    }
    // While a save is pending, another tap sends nothing.
    if (!target.isComplete() || saving_.isPending()) return;
    const auto onSaved = saving_.track(onSuccess([this] { guided_ ? finishGuide() : finishUpdate(); }));
    api().update_student_target(studentItem_.student_id, target.weight, target.bfr, onSaved, this, true);
}

void TargetLayer::finishGuide() {
    // The body data form, and whatever led to it.
    layers().closeSteps(this, 2);
}
