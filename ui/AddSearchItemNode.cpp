/*
 * Builds the widgets of both states once and lets layOutField resize, move, show and hide them for
 * the state asked for. The button callbacks are only bound here: a tap changes nothing until its
 * handler calls setSearchState.
 */
#include "ui/AddSearchItemNode.h"

namespace {

constexpr float margin = 20;
constexpr float cancelWidth = 105;

}  // namespace

void AddSearchItemNode::initContentView() {
    const Size idle{width() - 2 * margin, height() - 2 * margin};
    field_ = ui::addButton(
        this,
        {.picture = "white_btn.png", .size = idle, .anchor = anchor::middleLeft, .position = {margin, height() / 2}});
    // The empty position is filled in by layOutField at the end of initContentView.
    magnifier_ = ui::addImage(field_, "search_icon.png", anchor::middle, {});
    placeholder_ = ui::addLabel(field_, "搜索", style::bodyMuted, anchor::middleLeft, idle.center());
    cancelButton_ = ui::addButton(this, {.size = Size(cancelWidth, idle.height),
                                         .title = "完成",
                                         .style = style::bodyAccent,
                                         .anchor = anchor::middleRight,
                                         .position = size().at(anchor::middleRight)});

    editBox_ = EditBox::create({idle.width - magnifier_->width() - cancelWidth, idle.height},
                               {font::regular, 40, color::text});
    editBox_->setAnchor(anchor::middleLeft);
    // The edit box is a child of the row and not of the field, so its x adds the row's margin to
    // the field's own start.
    ui::place(this, editBox_, {2 * margin + magnifier_->width(), height() / 2 - 5});
    layOutField(false);
}

void AddSearchItemNode::layOutField(bool searching) {
    field_->setEnabled(!searching);
    // With a row 750 wide the field is 710 wide when idle and 625 while searching, which leaves
    // 105 for the cancel button.
    field_->setSize({width() - margin - (searching ? cancelWidth : margin), field_->height()});
    const float icon = magnifier_->width();
    // Uses the field's new width, so it must follow setSize. While searching, the icon's centre is
    // one icon width from the field's left edge.
    magnifier_->setPosition({searching ? icon : (field_->width() - icon) / 2 - 20, field_->height() / 2});
    placeholder_->setVisible(!searching);
    cancelButton_->setVisible(searching);
    editBox_->setVisible(searching);
}

void AddSearchItemNode::setSearchState(bool searching) {
    if (!field_) return;
    layOutField(searching);
    if (searching) return editBox_->beginEditing();
    // Going idle ends the editing before the text is emptied.
    editBox_->endEditing();
    editBox_->setText("");
}

void AddSearchItemNode::setDelegate(engine::EditBoxDelegate* delegate) {
    if (editBox_) editBox_->setDelegate(delegate);
}

void AddSearchItemNode::setSearchCallback(const std::string& name, TouchCallback callback) {
    ui::bind(field_, name, std::move(callback));
}

void AddSearchItemNode::setCancelCallback(const std::string& name, TouchCallback callback) {
    ui::bind(cancelButton_, name, std::move(callback));
}
