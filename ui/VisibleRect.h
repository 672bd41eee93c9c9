#pragma once

#include "platform/engine/Node.h"

/// The visible part of the design surface, by which screens and widgets place themselves.
class VisibleRect {
public:
    static engine::Rect getVisibleRect();
    static engine::Size size() { return getVisibleRect().size(); }
    static float width() { return getVisibleRect().width; }
    static float height() { return getVisibleRect().height; }

    static engine::Vec2 left() { return getVisibleRect().at(engine::anchor::middleLeft); }
    static engine::Vec2 right() { return getVisibleRect().at(engine::anchor::middleRight); }
    static engine::Vec2 top() { return getVisibleRect().at(engine::anchor::middleTop); }
    static engine::Vec2 bottom() { return getVisibleRect().at(engine::anchor::middleBottom); }
    static engine::Vec2 center() { return getVisibleRect().center(); }
    static engine::Vec2 leftTop() { return getVisibleRect().at(engine::anchor::topLeft); }
    static engine::Vec2 rightTop() { return getVisibleRect().at(engine::anchor::topRight); }
    static engine::Vec2 leftBottom() { return getVisibleRect().at(engine::anchor::bottomLeft); }
    static engine::Vec2 rightBottom() { return getVisibleRect().at(engine::anchor::bottomRight); }
    /// In the node's own coordinates.
    static engine::Vec2 centerNode(const engine::Node* node) { return node->center(); }
};
