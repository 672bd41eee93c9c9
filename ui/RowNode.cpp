/*
 * Sizes a row before building its children, since their layout reads that size.
 */
#include "ui/RowNode.h"

bool RowNode::initBackground(const std::string& picture) {
    setNineSlice();
    // An empty name counts as success and loads nothing.
    return picture.empty() || setPicture(picture);
}

void RowNode::setViewContentSize(Size size) {
    setSize(size);
    initContentView();
}

Button* RowNode::addRowButton(const std::string& name, TouchCallback onTouch) {
    return ui::addButton(this, {.name = name, .size = size(), .position = center(), .swallow = false},
                         std::move(onTouch));
}
