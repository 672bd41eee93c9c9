/*
 * Gives the enrolment steps their shared frame: a title bar, an optional list of rows, and one
 * gate for taps. A derived class calls `initForm` first, and `addFormList` before it adds rows or
 * blocks, because `formList_` is null until then. Button taps arrive in `touchEvent` and go on to
 * `onTap`, and row taps reach `onRowSelected`.
 */
#include "screens/members/FormLayer.h"

#include "ui/AutoTextField.h"
#include "ui/LayerMgr.h"

namespace {

constexpr int formListId = 1;
constexpr float wizardButtonMargin = 26;

}  // namespace

bool FormLayer::initForm(const std::string& title) {
    if (!BaseLayer::init()) return false;
    addTitleBar(title);
    loadPop();
    return true;
}

bool FormLayer::isOnTop() const {
    return layers().getPrevPop() == this;
}

void FormLayer::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    // A step that lies under another one drops its back button's taps too, so it cannot close
    // beneath the step above.
    if (name.empty() || !isOnTop()) return;
    name == backButtonName ? closeEditor(edited_) : onTap(name);
}

void FormLayer::skip(std::function<void()> then) {
    // An unedited form runs the function at once. It must not be empty, as calling an empty
    // `std::function` throws.
    edited_ ? confirm("确定跳过编辑吗？", std::move(then)) : then();
}

void FormLayer::addFormList(float bottom) {
    const auto listener = [this](RefreshListView* list, RefreshListView::EventType event, RefreshDirection,
                                 const Touch*) {
        // Row selections do not pass through `touchEvent`, so they need their own check that the
        // step is on top.
        if (event == RefreshListView::EventType::ON_SELECTED_ITEM_END && isOnTop()) onRowSelected(list->selectedTag());
    };
    initListViewMap(
        {{.id = formListId, .size = {width(), getTopY() - bottom}, .position = {0, bottom}, .listener = listener}});
    selectListView(formListId);
    formList_ = getListViewRefreshDirection(formListId).view;
}

AddTextFormNode* FormLayer::addRow(AddTextFormNode* row, const std::string& caption, int tag, int index) {
    row->setLeftText(caption);
    row->keepWarningInside();
    // Any negative index appends: with four items in the list, the new row is inserted at 4.
    formList_->insertCustomItem(ui::fieldRow(row, tag), index < 0 ? formList_->itemCount() : index);
    return row;
}

AddTextFormNode* FormLayer::addArrowRow(const std::string& caption, int tag, const std::string& placeholder) {
    const auto type = placeholder.empty() ? AutoTextFieldType::label : AutoTextFieldType::value;
    auto* row = addRow(AddTextFormNode::create(type, 336, 0, 750, 112), caption, tag);
    row->setRightIcon("arrow_right.png");
    row->setValue(placeholder, true, true);
    return row;
}

Panel* FormLayer::addBlock(float height) {
    auto* block = Panel::create({width(), height});
    formList_->pushBackCustomItem(block);
    return block;
}

AutoTextField* FormLayer::addPickedField(Node* parent, const std::string& caption, const std::string& name, float y) {
    auto* field = ui::place(parent, AutoTextField::create(AutoTextFieldType::indentedValue, 336, 0), {width() / 2, y});
    field->setLeftText(caption);
    // The button reports to the shared touch handler, so a tap on the field reaches `onTap` under
    // this name.
    field->setValueCallback(name, touchHandler());
    return field;
}

Button* FormLayer::addWizardButton(const std::string& name, const std::string& title) {
    return ui::addLongButton(this, name, title, wizardButtonMargin, touchHandler());
}
