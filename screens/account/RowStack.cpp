/*
 * Makes the rows of simple form pages and stacks them downwards. Every row added through the stack
 * lowers its bottom edge by the row's height: from a top of 1000, two rows of 112 are centred at
 * 944 and 832. The edit rows build on one another, each variant adding one setting to the plain
 * one.
 */
#include "screens/account/RowStack.h"

namespace {

AddTextFormNode* formRow(AutoTextFieldType type, const std::string& caption) {
    auto* row = AddTextFormNode::create(type, 480, 210, VisibleRect::width(), RowStack::rowHeight);
    row->setLeftText(caption);
    return row;
}

}  // namespace

// The row is not yet on any screen; the caller places it, for instance with `RowStack::add`. The
// same holds for `linkRow`.
AddTextFormNode* valueRow(const std::string& caption, const std::string& value) {
    auto* row = formRow(AutoTextFieldType::value, caption);
    row->setValue(value, true, false);
    return row;
}

AddTextFormNode* linkRow(const std::string& caption) {
    auto* row = formRow(AutoTextFieldType::label, caption);
    row->setRightIcon("arrow_right.png");
    return row;
}

AddTextFormNode* RowStack::addEditRow(const std::string& caption, const std::string& placeholder) {
    auto* row = add(formRow(AutoTextFieldType::edit, caption));
    row->setPlaceHolder(placeholder);
    row->setReturnType(EditBox::ReturnKey::done);
    return row;
}

AddTextFormNode* RowStack::addPasswordRow(const std::string& caption, const std::string& placeholder) {
    auto* row = addEditRow(caption, placeholder);
    row->setInputFlag(FormField::InputFlag::password);
    return row;
}

AddTextFormNode* RowStack::addDigitsRow(const std::string& caption, const std::string& placeholder) {
    auto* row = addEditRow(caption, placeholder);
    row->setInputMode(EditBox::InputMode::digits);
    return row;
}

AddMainButtonNode* RowStack::addButtonRow(const std::string& name, const std::string& title) {
    auto* row = add(RowNode::create<AddMainButtonNode>("main_btn_bg.png"));
    row->initContentView();
    row->setTextItem(title);
    // A tap reaches the screen's own touch handler under `name`, so names must be unique within a
    // screen.
    row->setAddBtnCallback(name, screen_->touchHandler());
    return row;
}

// Reads the bottom edge without lowering it, so a row added afterwards would start at the same
// edge and run into the hint. Call it after the row it belongs to.
void RowStack::addPasswordRule(const TextStyle& style, float x) {
    // Far enough down to leave room for the last row's warning.
    ui::addLabel(screen_, "密码必须为6-16位大小写字母加数字", style, anchor::middleLeft, {x, bottom_ - 60});
}
