#include "ui/SimpleSettingsItemNode.h"

namespace {

void fillRow(Button* row, const std::string& title, const std::string& value, bool showArrow) {
    const float middle = row->height() / 2;
    ui::addLabel(row, title, style::body, anchor::middleLeft, {26, middle});
    Node* arrow =
        ui::addImage(row, "arrow_right.png", showArrow ? anchor::middleRight : anchor::middle, {row->width(), middle});
    arrow->setVisible(showArrow);
    ui::addLabel(row, value, style::bodySecondary, anchor::middleRight, {arrow->frame().x, middle});
    ui::addRule(row, {row->width() / 2, 0});
}

}  // namespace

void SimpleSettingsItemNode::setTitleValueMap(const std::vector<std::string>& titles,
                                              const std::vector<std::string>& values, bool showArrows) {
    const float rowHeight = height();
    setSize({width(), rowHeight * titles.size()});
    for (int index = 0; index < std::ssize(titles); ++index) {
        fillRow(addRow(index, rowHeight), titles[index], index < std::ssize(values) ? values[index] : "", showArrows);
    }
}

Button* SimpleSettingsItemNode::addRow(int index, float rowHeight) {
    Button* row = ui::addButton(this,
                                {.name = buttonTouchName_,
                                 .size = Size(width(), rowHeight),
                                 .position = {width() / 2, height() - rowHeight * (index + 0.5)},
                                 .swallow = !buttonTouchName_.empty()},
                                callback_);
    row->setTag(index);
    row->setUserObject(std::to_string(tag()));
    return row;
}
