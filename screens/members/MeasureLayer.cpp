/*
 * Connects rows and buttons with their measures: a tap finds the field in `measures_` by name and
 * opens its picker, and the picker's notification leads back to that field and on to `onPicked`.
 * It also loads the latest measurement into `studentItem_` and sends it from there, so a form must
 * copy its field values into that item before it calls `recordBody`.
 */
#include "screens/members/MeasureLayer.h"

#include "base/Numbers.h"
#include "screens/Screen.h"

// The girth form pairs its `ranges` with these by index, so a new order here needs the same order
// there.
const std::array<MeasureLayer::Girth, 5> MeasureLayer::girths{{
    {"腰围", "请输入学员腰围", "yao", notice::updateUserYao, &StudentItem::waist_text},
    {"臀围", "请输入学员臀围", "tung", notice::updateUserTung, &StudentItem::hip_text},
    {"胸围", "请输入学员胸围", "xiong", notice::updateUserXiong, &StudentItem::chest_text},
    {"臂围", "请输入学员臂围", "biwei", notice::updateUserBiwei, &StudentItem::upper_arm_text},
    {"腿围", "请输入学员腿围", "tuiwei", notice::updateUserTuiwei, &StudentItem::thigh_text},
}};

MeasureField* MeasureLayer::addMeasure(FormField* field, const std::string& buttonName, const Measure& measure,
                                       const char* answerName, const std::string& placeholder) {
    // A map leaves its elements in place when others are added, so the pointer stays good for the
    // callback and for the caller. A name added twice keeps the first field and ignores the new
    // arguments.
    MeasureField* added = &measures_.try_emplace(buttonName, field, measure, answerName, placeholder).first->second;
    observe(answerName, [this, added](const Payload& answer) {
        // Steps that stay open below may listen for the same name: a target weight is no measurement.
        if (!isOnTop() || !added->takeAnswer(answer)) return;
        edited_ = true;
        onPicked(*added);
    });
    return added;
}

MeasureField* MeasureLayer::addMeasureRow(int tag, const std::string& caption, const Measure& measure,
                                          const char* answerName, const std::string& placeholder, const char* icon) {
    AddTextFormNode* row = addArrowRow(caption, tag, placeholder);
    if (icon) row->setLeftIcon(icon);
    // The tag doubles as the button name: row 1 is stored under "1", which `onRowSelected` looks
    // up.
    return addMeasure(row, std::to_string(tag), measure, answerName, placeholder);
}

void MeasureLayer::onTap(const std::string& name) {
    if (const auto found = measures_.find(name); found != measures_.end()) found->second.openPicker();
}

bool MeasureLayer::require(std::initializer_list<std::pair<MeasureField*, const char*>> needed) {
    for (const auto& [name, field] : measures_) field.setWarning("");
    for (const auto& [field, warning] : needed) {
        if (!field->value().empty()) continue;
        field->setWarning(warning);
        return false;
    }
    return true;
}

void MeasureLayer::requestLatestBody(std::function<void()> then) {
    const auto onLoaded = onSuccess([this, then](json::View data) {
        // Only the first row is read; without rows `studentItem_` keeps what it had.
        if (const json::View rows = data["rows"]; !rows.empty()) readBodyTexts(rows[0], studentItem_);
        then();
    });
    api().get_student_body_data_list(studentItem_.student_id, 0, 0, onLoaded, this, true);
}

void MeasureLayer::recordBody(std::function<void()> onRecorded) {
    // A second tap while a request is under way is dropped, so the measurement isn't recorded
    // twice.
    if (saving_.isPending()) return;
    const StudentItem& body = studentItem_;
    api().record_student_body(body.student_id, zr::leadingInteger(body.height_text), body.weight_text, body.bfr_text,
                              body.waist_text, body.hip_text, body.chest_text, body.upper_arm_text, body.thigh_text,
                              saving_.track(onSuccess(std::move(onRecorded))), this, true);
}

void MeasureLayer::finishUpdate() {
    post(notice::updateBodyData);
    close();
}
