/*
 * Builds a table out of buttons, placed by their bottom right corners while one running sum goes
 * right by column and another goes down by item. Headers get a shortened text, values three
 * labels, and other kinds a title and a touch binding. Size and touch name have to be set before
 * the cells are made, while the callback is looked up at the tap.
 */
#include "ui/DataFormNode.h"

#include <cmath>

#include "base/XCaseStringUtil.h"

namespace {

TextStyle styleOf(const DataFormItem::StyledText& text) {
    return {text.font, text.fontSize, text.color};
}

Label* addText(Button* cell, const DataFormItem::StyledText& text) {
    return ui::addLabel(cell, text.text, styleOf(text), text.anchor, cell->center());
}

void addShortenedText(Button* cell, DataFormItem::StyledText text) {
    text.text = XCaseStringUtil::create(text.text)->sublength(text.font.c_str(), text.fontSize,
                                                              static_cast<int>(cell->width()), true);
    addText(cell, text);
}

// The value's x counts as its middle. With a left text 20 wide and an empty right one, the value
// moves 10 to the right, and the left text then goes to its left edge.
void addValue(Button* cell, const DataFormItem& item) {
    Label* left = addText(cell, item.leftText);
    Label* value = addText(cell, item.mainText);
    Label* right = addText(cell, item.rightText);
    // A value with a text on one side only is centred together with it.
    if (left->text().empty() != right->text().empty()) value->setX(value->x() + (left->width() - right->width()) / 2);
    left->setX(value->x() - value->width() / 2);
    right->setX(value->x() + value->width() / 2);
}

}  // namespace

void DataFormNode::setFormData(const Columns& columns) {
    float right = 0;
    for (const auto& [column, items] : columns) {
        // An empty column takes no room. The sum is cut at each step: widths of 100.6 and 50.6
        // give 100, then 150.
        if (!items.empty()) right = std::trunc(right + items.front().size.width);
        float depth = 0;
        for (const DataFormItem& item : items) {
            // A kind outside the range gets no cell and no height, so the items after it move up.
            if (item.kind < DataFormKind_header || item.kind > DataFormKind_link) continue;
            depth = std::trunc(depth + item.size.height);
            addCell(item, column, {right, height() - depth});
        }
    }
}

void DataFormNode::addCell(const DataFormItem& item, int column, Vec2 bottomRight) {
    Button* cell = ui::addButton(
        this, {.picture = item.background, .size = item.size, .anchor = anchor::bottomRight, .position = bottomRight});
    cell->setTag(item.tag);
    if (item.kind == DataFormKind_header) return addShortenedText(cell, item.mainText);
    if (item.kind == DataFormKind_value) return addValue(cell, item);
    cell->setTitle(item.mainText.text, styleOf(item.mainText));
    cell->setUserObject(std::to_string(column));
    ui::bind(cell, touchName_, std::bind_front(&DataFormNode::touchEvent, this));
}

void DataFormNode::touchEvent(Node* sender, TouchPhase phase) {
    // Calls a copy, which stays alive even if the callback sets another listener or removes this
    // table.
    if (const auto callback = callback_; callback && phase == TouchPhase::ended) callback(sender, phase);
}
