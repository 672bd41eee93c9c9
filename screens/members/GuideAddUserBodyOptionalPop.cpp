/*
 * Lets the five girths be picked and posts them as one string, without sending anything to the
 * server itself. Rows, ranges and fields all follow the order of `girths`, so the receiver can
 * split the string by position.
 */
#include "screens/members/GuideAddUserBodyOptionalPop.h"

#include "screens/Screen.h"

namespace {

/// Waist, hip, chest, upper arm, thigh.
constexpr Measure ranges[] = {
    {30, 119, 70, " cm"}, {30, 149, 100, " cm"}, {30, 149, 80, " cm"}, {10, 79, 40, " cm"}, {30, 79, 50, " cm"}};

}  // namespace

bool GuideAddUserBodyOptionalPop::init() {
    if (!initForm(tr(Text::girths))) return false;
    saveButton_ = addBottomBar("save", "保存");
    saveButton_->setEnabled(false);
    addFormList(bottomBarHeight);
    for (int i = 0; const Girth& girth : girths) {
        fields_.push_back(addMeasureRow(i + 1, girth.caption, ranges[i], girth.answerName, girth.placeholder));
        ++i;
    }
    return true;
}

void GuideAddUserBodyOptionalPop::setStudentInfo(const StudentItem& student) {
    for (std::size_t i = 0; i < girths.size(); ++i) fields_[i]->showRecorded(student.*girths[i].text);
}

void GuideAddUserBodyOptionalPop::onTap(const std::string& name) {
    if (name != "save") return;
    std::string texts;
    for (const MeasureField* field : fields_) {
        if (!texts.empty()) texts += '|';
        // A girth without a value goes out as "0.0", which keeps five parts: a waist of 70.5 alone
        // gives "70.5|0.0|0.0|0.0|0.0".
        texts += field->value().empty() ? "0.0" : field->value();
    }
    post(notice::updateBodyOptional, texts);
    close();
}
