/*
 * Shows the previous weight and body fat above two fields for the new ones, and records the new
 * pair when both are filled. The layout runs downwards, each part starting at the y where the one
 * before ended. `setUpdateInfo` writes into labels and fields that `init` creates, so it has to
 * come after it. A pick only updates the button; the tap on it copies the values into
 * `studentItem_` and starts the recording.
 */
#include "screens/members/UpdateInfoPop.h"

#include "screens/Screen.h"
#include "ui/AutoTextField.h"

namespace {

constexpr float margin = 26;
constexpr float gap = 52;

TextStyle plain(float size = 28) {
    return {font::regular, size, color::text};
}

}  // namespace

bool UpdateInfoPop::init() {
    if (!initForm(tr(Text::updateBodyData))) return false;
    addFields(addPrevious() - gap);
    updateButton_ = ui::addLongButton(this, "updateData", "更 新", gap, touchHandler());
    // Both fields start empty; `onPicked` enables the button once the two have a value.
    updateButton_->setEnabled(false);
    return true;
}

float UpdateInfoPop::addPrevious() {
    const auto* heading = ui::addLabel(this, "前一次体况", plain(), anchor::topLeft, {margin, getTopY() - gap});
    const float top = ui::addRule(this, {width() / 2, heading->frame().y - 6})->y() - margin;

    float bottom = top;
    // Besides adding a figure, this moves `bottom` to below its caption. Both figures start from
    // the same `top` in the same styles, so they end level.
    const auto addFigure = [&](const char* text, const char* caption, float x) {
        Label* figure = ui::addLabel(this, text, style::displayStrong, anchor::middleTop, {x, top});
        bottom = ui::addLabel(this, caption, plain(), anchor::middleTop, {x, figure->frame().y})->frame().y - margin;
        return figure;
    };
    previousWeightText_ = addFigure("-- kg", "体重", width() / 4);
    previousBfrText_ = addFigure("-- %", "体脂率", width() * 3 / 4);

    ui::addRule(this, {width() / 2, bottom});
    updateTimeText_ =
        ui::addLabel(this, "更新时间：----/--／-- --:--", plain(24), anchor::topLeft, {margin, bottom - 10});
    return updateTimeText_->frame().y;
}

void UpdateInfoPop::addFields(float top) {
    float bottom = ui::addLabel(this, "最新身体数据", plain(), anchor::topLeft, {margin, top})->frame().y;
    const auto addField = [&](const char* buttonName) {
        auto* field = addChild(AutoTextField::create(AutoTextFieldType::value, 336, 0));
        // Moves down by the gap and the field, then centres the field in its space: from 500, a
        // field 80 high ends at 368 and has its centre at 408.
        bottom -= gap + field->height();
        field->setPosition({width() / 2, bottom + field->height() / 2});
        field->setValueCallback(buttonName, touchHandler());
        return field;
    };
    weightField_ =
        addMeasure(addField("weight"), "weight", measure::weight, notice::updateClassItemWeight, "学员当前体重");
    bfrField_ = addMeasure(addField("fat"), "fat", measure::bodyFat, notice::updateClassItemFat, "学员当前体脂率");
}

void UpdateInfoPop::setUpdateInfo(int studentId, int height, float weight, float bfr, const std::string& updateTime) {
    // Assigns a whole new item, so a weight or body fat text from earlier use doesn't stay behind.
    studentItem_ = {.student_id = studentId, .height_text = std::to_string(height)};
    previousWeightText_->setText(format("%.01f kg", weight));
    previousBfrText_->setText(format("%.01f %%", bfr));
    updateTimeText_->setText(format("更新时间：%s", updateTime.c_str()));
    // The old figures go to the labels only. With the fields empty, `require` keeps them from
    // being recorded again as new ones.
    weightField_->setValue("");
    bfrField_->setValue("");
}

void UpdateInfoPop::onPicked(MeasureField&) {
    edited_ = false;  // Two picks are too little to ask about on leaving.
    // Checks both fields whichever was picked, so their order doesn't matter.
    updateButton_->setEnabled(!weightField_->value().empty() && !bfrField_->value().empty());
}

void UpdateInfoPop::onTap(const std::string& name) {
    if (name != "updateData") return MeasureLayer::onTap(name);
    if (!require({{weightField_, "请选择学员目标体重"}, {bfrField_, "请选择学员目标体脂率"}})) return;
    studentItem_.weight_text = weightField_->value();
    studentItem_.bfr_text = bfrField_->value();
    recordBody([this] { finishUpdate(); });
}
