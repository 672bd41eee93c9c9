/*
 * Builds new list rows in the forms that several class screens share, and sets the look of two
 * device widgets that the caller already has.
 */
#include "screens/courses/ClassRows.h"

#include "app/LogicMgr.h"
#include "ui/AddTitleFormNode.h"

namespace rows {

AddTextFormNode* field(const std::string& caption, AutoTextFieldType type) {
    auto* row = AddTextFormNode::create(type, 336, 0, 750, 112);
    row->setLeftText(caption);
    return row;
}

Panel* title(const std::string& text) {
    auto* cell = RowNode::create<AddTitleFormNode>("main_btn_bg.png");
    cell->initContentView();
    cell->setTextContent(text);
    return ui::listRow(cell);
}

Panel* movementName(const ClassInfoItem& item) {
    auto* cell = RowNode::create<StartClassItemNode>("student_item_bg.png", {VisibleRect::width(), 180});
    cell->setTitle(item.movement_name);
    cell->setTarget(item.training_name);
    // Empty values leave the three figures of the row blank, while its size and its tag stay those
    // of a full movement row.
    cell->setValue({}, {});
    cell->setRepeat({}, {});
    cell->setWeight({}, {});
    return ui::listRow(cell, item.course_movement_id);
}

void showDevice(AddTextFormNode& field, const std::string& text) {
    field.setValue(text.empty() ? "未连接" : text, true, true);
    field.setTextValueColor((text.empty() ? color::alarm : color::accent).withAlpha(225));
}

void showLink(Button& button) {
    // The picture shows the link at the moment of the call, so it has to be set again whenever the
    // link changes.
    button.setPictures(logic().isBluetoothConnected() ? "connect_status.png" : "disconnect_status.png");
}

}  // namespace rows
