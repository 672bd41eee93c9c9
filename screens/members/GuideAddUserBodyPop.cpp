/*
 * Takes height, weight and body fat through pickers and records them together with the girths that
 * a second form hands back. `studentItem_` is the shared state: the latest measurement fills it,
 * the girth form's answer updates it, and `record` writes the three rows into it before sending.
 * `setStudentInfo` has to come after `init`, as it changes the bar and the list that are built
 * there.
 */
#include "screens/members/GuideAddUserBodyPop.h"

#include "base/StringUtils.h"
#include "screens/Screen.h"
#include "screens/members/GuideAddStudentTargetPop.h"
#include "screens/members/GuideAddUserBodyOptionalPop.h"
#include "screens/members/GuideAddUserPhotoPop.h"
#include "screens/sales/PackageRows.h"

bool GuideAddUserBodyPop::init() {
    if (!initForm(tr(Text::recordBodyData))) return false;
    enableTopBarRightLanguageID(Text::leave, color::white, touchHandler());
    nextButton_ = addBottomBar("next", "下一步");
    nextButton_->setEnabled(false);
    addFormList(bottomBarHeight);
    addRows();
    observe(notice::updateBodyOptional, [this](const Payload& texts) { updateBodyOptional(texts); });
    return true;
}

void GuideAddUserBodyPop::addRows() {
    height_ = addMeasureRow(heightRow, "身高", measure::height, notice::updateUserHeight, "请选择学员身高");
    weight_ = addMeasureRow(weightRow, "体重", measure::weight, notice::updateClassItemWeight, "请选择学员体重");
    bodyFat_ = addMeasureRow(bfrRow, "体脂率", measure::bodyFat, notice::updateClassItemFatBody, "请选择学员体脂率");
    packageRows::addGap(*formList_);
    addArrowRow("更多身体数据", moreRow);
    addArrowRow("添加照片", photoRow);
}

void GuideAddUserBodyPop::setStudentInfo(const StudentItem& student, bool guide) {
    studentItem_ = student;
    guideMode_ = guide;
    setLeftButtonVisible(!guide);
    // What `init` built suits the guide, so only the plain update has to take parts away.
    if (guide) return;
    setRightButtonVisible(false);
    formList_->removeWidgetItem(formList_->getItemWithTag(photoRow));
    nextButton_->setTitle("更新");
}

void GuideAddUserBodyPop::getUserInfo() {
    requestLatestBody([this] {
        height_->showRecorded(studentItem_.height_text);
        weight_->showRecorded(studentItem_.weight_text);
        bodyFat_->showRecorded(studentItem_.bfr_text);
        // One recorded value is enough to set `edited_`, and an empty field doesn't clear it.
        for (const MeasureField* field : {height_, weight_, bodyFat_}) edited_ |= !field->value().empty();
        recogFormInfo();
    });
}

void GuideAddUserBodyPop::recogFormInfo() {
    // Runs after a load and after each accepted pick, as either can supply the last of the three
    // values.
    if (height_->value().empty() || weight_->value().empty() || bodyFat_->value().empty()) return;
    nextButton_->setEnabled(true);
}

void GuideAddUserBodyPop::updateBodyOptional(const Payload& texts) {
    const auto values = zr::StringUtils::split(texts.value_or(""), '|');
    // Anything but five parts, as from a missing payload, is dropped whole; the loop below would
    // otherwise read past the end of `values`.
    if (values.size() != girths.size()) return;
    for (std::size_t i = 0; i < girths.size(); ++i) studentItem_.*girths[i].text = values[i];
}

void GuideAddUserBodyPop::onRowSelected(int tag) {
    // The base opens a picker for tags 1 to 3. The two rows below those have no measure, so for
    // them it does nothing.
    MeasureLayer::onRowSelected(tag);
    if (tag == moreRow) {
        if (auto* pop = layers().open<GuideAddUserBodyOptionalPop>()) pop->setStudentInfo(studentItem_);
    } else if (tag == photoRow) {
        if (auto* pop = layers().open<GuideAddUserPhotoPop>()) pop->setStudentInfo(studentItem_);
    }
}

void GuideAddUserBodyPop::onTap(const std::string& name) {
    if (name == "RightButton") closeEditor(edited_);
    if (name == "next") record();
}

void GuideAddUserBodyPop::record() {
    if (!require({{height_, "请选择身高"}, {weight_, "请选择体重"}, {bodyFat_, "请选择体脂率"}})) return;
    // The girths in `studentItem_` stay as they were loaded or handed back, and go out with these
    // three.
    studentItem_.height_text = height_->value();
    studentItem_.weight_text = weight_->value();
    studentItem_.bfr_text = bodyFat_->value();
    recordBody([this] { guideMode_ ? openTargetStep() : finishUpdate(); });
}

void GuideAddUserBodyPop::openTargetStep() {
    // This form stays open under the target step, and its values are recorded by now, so it no
    // longer counts as changed.
    edited_ = false;
    if (auto* step = layers().open<GuideAddStudentTargetPop>()) {
        step->setStudentId(studentItem_.student_id, true, studentItem_.weight_text, studentItem_.bfr_text);
    }
    post(notice::reloadSelectProduct);
}
