/*
 * Collects body measures and records them for one member. fields_ pairs each input with a pointer
 * to its text in StudentItem, so that clearing, showing and saving are the same loop over all of
 * them. setStudentInfo needs the fields that init makes. After recording, the wizard goes on to
 * the photo step with the same record, and otherwise the pop finishes.
 */
#include "screens/members/AddUserBodyPop.h"

#include "screens/Screen.h"
#include "screens/members/AddUserPhotoPop.h"
#include "ui/AutoTextField.h"
#include "ui/cells/MemberParts.h"

namespace {

constexpr Measure anyGirth{50, 249, 150, "cm"};
constexpr float pitch = 125;

}  // namespace

bool AddUserBodyPop::init() {
    if (!initForm(tr(Text::personalFigures))) return false;
    enableTopBarRightLanguageID(Text::skip, color::white, touchHandler());
    nextButton_ = addWizardButton("next", "下一步");
    // Twice the height of the button's middle leaves as much room above that middle as below it:
    // at 60, the list keeps 120 free.
    addFormList(2 * nextButton_->frame().at(anchor::middle).y);
    addFields(addBlock(1080));
    return true;
}

void AddUserBodyPop::addFields(Node* page) {
    float y = 980;
    const auto add = [&](const Measure& measure, const char* caption, const char* placeholder, const char* buttonName,
                         const char* answerName, std::string StudentItem::*text) {
        // Uses the present y and then moves it one pitch down, so the required fields land at 980,
        // 855 and 730. The girths start again at 560 and end at 60.
        AutoTextField* field = addPickedField(page, caption, buttonName, std::exchange(y, y - pitch));
        // Hands back a copy of the field pointer, which stays good when the vector grows and moves
        // its pairs.
        return fields_.emplace_back(addMeasure(field, buttonName, measure, answerName, placeholder), text).first;
    };

    ui::addLabel(page, "必填内容", style::bodySecondary, anchor::middleLeft, {26, 1050});
    height_ =
        add(measure::height, "身高", "请输入学员身高", "height", notice::updateUserHeight, &StudentItem::height_text);
    weight_ = add(measure::weight, "体重", "请输入学员体重", "weight", notice::updateClassItemWeight,
                  &StudentItem::weight_text);
    bodyFat_ =
        add(measure::bodyFat, "体脂率", "请输入学员体脂率", "fat", notice::updateClassItemFat, &StudentItem::bfr_text);

    ui::addLabel(page, "选填内容", style::bodyGreen, anchor::middleLeft, {26, 630});
    y = 560;
    for (const Girth& girth : girths) {
        add(anyGirth, girth.caption, girth.placeholder, girth.buttonName, girth.answerName, girth.text);
    }
}

void AddUserBodyPop::setStudentInfo(const StudentItem& student, bool wizard) {
    studentItem_ = student;
    // The fields start from the server's list alone.
    for (const auto& [field, text] : fields_) (studentItem_.*text).clear();
    wizard_ = wizard;
    setRightButtonVisible(wizard);
    if (!wizard) nextButton_->setTitle("更 新");
}

void AddUserBodyPop::getUserInfo() {
    requestLatestBody([this] {
        // Runs once the latest figures are in. Until then the fields hold nothing from the record
        // passed in, as its texts were cleared.
        for (const auto& [field, text] : fields_) field->showRecorded(studentItem_.*text);
    });
}

void AddUserBodyPop::onTap(const std::string& name) {
    MeasureLayer::onTap(name);
    if (name == "next") save();
    if (name == "RightButton") skip([this] { openPhotoStep(); });
}

void AddUserBodyPop::save() {
    // Girths aren't checked, so an empty one is stored as it is.
    if (!require({{height_, "请输入身高"}, {weight_, "请输入体重"}, {bodyFat_, "请输入体脂率"}})) return;
    // Done before recordBody, so that the record handed to the photo step holds what was entered
    // here.
    for (const auto& [field, text] : fields_) studentItem_.*text = field->value();
    recordBody([this] { onRecorded(); });
}

void AddUserBodyPop::onRecorded() {
    if (!wizard_) return finishUpdate();
    // What is on the form is now recorded, so it no longer counts as an unsaved edit when the
    // photo step covers it.
    edited_ = false;
    logic().setAddNickname("");
    logic().updateAddStudentInfo();
    openPhotoStep();
}

void AddUserBodyPop::openPhotoStep() const {
    if (auto* step = layers().open<AddUserPhotoPop>()) step->setStudentInfo(studentItem_);
}
