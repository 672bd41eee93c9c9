#pragma once

#include <string>

#include "model/Courses.h"
#include "ui/AddTextFormNode.h"
#include "ui/VisibleRect.h"
#include "ui/cells/StartClassItemNode.h"

/// The rows that the screens before, during and after a class have in common.
namespace rows {

AddTextFormNode* field(const std::string& caption, AutoTextFieldType type = AutoTextFieldType::value);
Panel* title(const std::string& text);

/// Of a `ClassInfoItem` or a `movement_data`, with its numbers.
template <class Movement>
Panel* movement(const Movement& item) {
    auto* cell = RowNode::create<StartClassItemNode>("student_item_bg.png", {VisibleRect::width(), 180});
    cell->setMovement(item);
    return ui::listRow(cell, item.course_movement_id);
}

/// Only its name and its training.
Panel* movementName(const ClassInfoItem& item);

/// The text in green or, for an empty one, "未连接" in red.
void showDevice(AddTextFormNode& field, const std::string& text);
/// Gives the button the picture of the link to the heart-rate device.
void showLink(Button& button);

}  // namespace rows
