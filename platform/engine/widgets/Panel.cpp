/*
 * Fills an optional background and lines up child widgets in a column or a row. Changes to the
 * children, the size or the arrangement only mark the panel and request a layout, so several of
 * them can share one pass. A free panel leaves its children where they are.
 */
#include "platform/engine/widgets/Panel.h"

#include "platform/engine/render/Renderer.h"

namespace engine {

Panel* Panel::create(Size size) {
    auto* panel = make<Panel>();
    panel->setSize(size);
    return panel;
}

void Panel::setBackground(const Gradient& gradient) {
    background_ = gradient;
    invalidate();
}

void Panel::setArrangement(Arrangement arrangement) {
    arrangement_ = arrangement;
    requestArrangement();
}

void Panel::arrange() {
    arranged_ = true;
    if (arrangement_ == Arrangement::free) return;
    std::vector<Widget*> widgets;
    for (const auto& child : Node::children()) {
        // Children that are not widgets have no size or layout parameter to go by, and keep their
        // places.
        if (auto* widget = dynamic_cast<Widget*>(child.get())) widgets.push_back(widget);
    }
    sortByZOrder(widgets);

    float taken = 0;
    for (Widget* widget : widgets) {
        const auto [gravity, margin] = widget->layoutParameter();
        // Turns gravity values 0, 1 and 2 into 0, a half and 1 of the spare room. In a column 200
        // wide, a widget of 50 lands at x = 0, 75 or 150; a row counts from the top.
        const float across = static_cast<int>(gravity) / 2.0f;
        const Size own = widget->size();
        // The margin goes before its widget. In a column 100 high, a widget of 30 without margin
        // sits at y = 70, and the next, of 20 with margin 10, at 100 - 40 - 20 = 40.
        taken += margin;
        const Vec2 corner = arrangement_ == Arrangement::column
                                ? Vec2((width() - own.width) * across, height() - taken - own.height)
                                : Vec2(taken, (height() - own.height) * (1 - across));
        // Positions refer to the anchor, so the corner is moved by the anchor's place within the
        // widget.
        widget->setPosition(corner + own.at(widget->anchor()));
        taken += arrangement_ == Arrangement::column ? own.height : own.width;
    }
}

void Panel::layout() {
    if (!arranged_) arrange();
}

void Panel::requestArrangement() {
    if (arrangement_ == Arrangement::free) return;
    arranged_ = false;
    requestLayout();
}

void Panel::adoptChild(Node* child) {
    Widget::adoptChild(child);
    requestArrangement();
}

void Panel::removeChild(Node* child) {
    Widget::removeChild(child);
    requestArrangement();
}

void Panel::onSizeChanged() {
    requestArrangement();
}

void Panel::draw(Renderer& renderer) {
    if (background_) renderer.fill({{}, size()}, *background_);
}

void Panel::copyFrom(const Widget& other) {
    Widget::copyFrom(other);
    const auto& panel = static_cast<const Panel&>(other);
    background_ = panel.background_;
    setArrangement(panel.arrangement_);
}

}  // namespace engine
