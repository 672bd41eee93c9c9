/*
 * Lays out a class form from top to bottom: three input fields, a heading with a rule, a line of
 * scores and a button for one item. Positions are chained, so each block is placed from the frame
 * of the one above it, and moving a field shifts what follows. Taps either close the popup or open
 * AddClassItemPop, and no input is passed along.
 */
#include "screens/courses/ModifyClassPop.h"

#include "base/Numbers.h"
#include "screens/Screen.h"
#include "screens/courses/AddClassItemPop.h"
#include "ui/AutoTextField.h"
#include "ui/cells/MemberParts.h"

namespace {

constexpr float gap = 26;
constexpr float margin = 52;

/// The blanks push the mark to the right.
std::string arrowAfter(std::size_t blanks) {
    return std::string(blanks, ' ') + ">  ";
}

}  // namespace

bool ModifyClassPop::init() {
    if (!BaseLayer::init()) return false;
    addTitleBar(tr(Text::editCourse));
    loadPop();
    addField(0, "上课日期", EditBox::InputMode::singleLine);
    AutoTextField* time = addField(1, "上课时间", EditBox::InputMode::digits);
    const AutoTextField* type = addField(2, "课程类型", EditBox::InputMode::digits);
    // The content starts 52 below the bottom edge of the last field, so a field added after this
    // one has to take its place here.
    addContent(type->y() - type->height() / 2 - margin);
    observe(notice::updateGender, [time](const Payload& sex) {
        if (sex) time->setEditTextValue(tr(zr::leadingInteger(*sex) == Sex_male ? Text::male : Text::female));
    });
    return true;
}

AutoTextField* ModifyClassPop::addField(int index, const std::string& caption, EditBox::InputMode mode) {
    // This label is never added to a parent; it serves to measure the caption in the current
    // language, from which the start of the input area is derived.
    const float editX = ui::label(tr(Text::studentsCaption), style::large)->width() - 130;
    auto* field = AutoTextField::create(AutoTextFieldType::plainEdit, 420, editX);
    field->setLeftText(caption);
    field->setPlaceHolder(arrowAfter(60));
    field->setReturnType(EditBox::ReturnKey::done);
    field->setInputMode(mode);
    // The fields sit 70, 190 and 310 below getTopY() for the indexes 0, 1 and 2.
    return ui::place(this, field, {width() / 2, getTopY() - 70 - 120 * index});
}

void ModifyClassPop::addContent(float top) {
    const Label* title = ui::addLabel(this, "课程内容", style::body, anchor::topLeft, {margin, top});
    // The rule and the scores step down by one gap each: if the title's frame has its y at 800,
    // the rule lies at 774 and the scores start at 748.
    const float scoresTop = ui::addRule(this, {width() / 2, title->frame().y - gap})->y() - gap;
    const Label* target = ui::addLabel(this, "目标分数：103", style::body, anchor::topLeft, {margin, scoresTop});
    ui::addLabel(this, "已备课分数：0", style::bodyGreen, anchor::topRight, {width() - margin, scoresTop});
    ui::addButton(this,
                  {.name = "create",
                   .picture = "input_bg.png",
                   .size = Size(width(), 0),
                   .title = "      项目1" + arrowAfter(63),
                   .style = {font::standard, 32, color::text},
                   .anchor = anchor::middleTop,
                   .position = {width() / 2, target->frame().center().y - margin - gap}},
                  touchHandler());
}

void ModifyClassPop::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == backButtonName) close();
    if (name == "create") layers().showLayerWithIndex(AddClassItemPop::number, true);
}
