#include "ui/Widgets.h"

namespace ui {
namespace {

template <class T>
T* anchored(T* node, Vec2 anchor) {
    node->setAnchor(anchor);
    return node;
}

void holdCell(Panel* row, Node* cell, int tag) {
    cell->setName(cellName);
    cell->setTag(tag);
    place(row, cell, cell->size().at(cell->anchor()));
}

/// Rows that are never seen cost a list their size and tag only.
class LazyRow : public Panel {
public:
    explicit LazyRow(std::function<Node*()> makeCell) : makeCell_(std::move(makeCell)) {}

    void fill() {
        const auto makeCell = std::exchange(makeCell_, nullptr);
        if (Node* cell = makeCell ? makeCell() : nullptr) holdCell(this, cell, tag());
    }

private:
    std::function<Node*()> makeCell_;
};

}  // namespace

Label* label(const std::string& text, const TextStyle& style, Vec2 anchor) {
    auto* label = anchored(Label::create(text, style), anchor);
    const HAlign horizontal = anchor.x == 0 ? HAlign::left : anchor.x == 1 ? HAlign::right : HAlign::center;
    const VAlign vertical = anchor.y == 0 ? VAlign::bottom : anchor.y == 1 ? VAlign::top : VAlign::center;
    label->setAlignment(horizontal, vertical);
    return label;
}

Label* addLabel(Node* parent, const std::string& text, const TextStyle& style, Vec2 anchor, Vec2 position, int z) {
    return place(parent, label(text, style, anchor), position, z);
}

StyledText* addStyledText(Node* parent, std::vector<StyledText::Element> elements, Vec2 anchor, Vec2 position, int z) {
    return place(parent, anchored(StyledText::create(std::move(elements)), anchor), position, z);
}

ImageView* addImage(Node* parent, const std::string& picture, Vec2 anchor, Vec2 position, int z) {
    return place(parent, anchored(ImageView::create(picture), anchor), position, z);
}

ImageView* addStretchedImage(Node* parent, const std::string& picture, Size size, Vec2 anchor, Vec2 position, int z) {
    auto* image = addImage(parent, picture, anchor, position, z);
    stretch(image, size);
    return image;
}

ImageView* addRule(Node* parent, Vec2 position, int z) {
    return addImage(parent, "mini_line.png", anchor::middleBottom, position, z);
}

ColorLayer* addColorBlock(Node* parent, Color color, Size size, Vec2 position, int z) {
    return place(parent, ColorLayer::create(color, size), position, z);
}

Button* addButton(Node* parent, const ButtonLook& look, TouchCallback onTouch) {
    auto* button = anchored(Button::create(look.picture, look.pressed, look.disabled), look.anchor);
    if (look.size) stretch(button, *look.size);
    button->setName(look.name);
    button->setTitle(look.title, look.style);
    button->setSwallowTouches(look.swallow);
    button->setTouchCallback(std::move(onTouch));
    return place(parent, button, look.position, look.z);
}

void bind(Widget* button, const std::string& name, TouchCallback onTouch) {
    if (!button) return;
    button->setName(name);
    button->setTouchCallback(std::move(onTouch));
}

Button* addMainButton(Node* parent, const std::string& name, const std::string& title, Vec2 position,
                      TouchCallback onTouch) {
    return addButton(parent,
                     {.name = name,
                      .picture = "main_btn_pressed_up.png",
                      .pressed = "main_btn_pressed_down.png",
                      .disabled = "main_btn_normal.png",
                      .title = title,
                      .style = {font::semibold, 32, color::white},
                      .position = position},
                     std::move(onTouch));
}

Button* addLongButton(Node* parent, const std::string& name, const std::string& title, float bottom,
                      TouchCallback onTouch) {
    return addButton(parent,
                     {.name = name,
                      .picture = "long_button.png",
                      .disabled = "long_button_disabled.png",
                      .title = title,
                      .style = style::plainLargeWhite,
                      .anchor = anchor::middleBottom,
                      .position = {parent->width() / 2, bottom}},
                     std::move(onTouch));
}

Panel* fieldRow(Node* field, int tag) {
    Panel* row = listRow(field, tag);
    field->setName("text_form");
    field->setPosition(row->center());
    return row;
}

Panel* listRow(Node* cell, int tag) {
    auto* row = Panel::create(cell->size());
    row->setTouchEnabled(true);
    row->setTag(tag);
    holdCell(row, cell, tag);
    return row;
}

Panel* lazyListRow(Size size, int tag, std::function<Node*()> makeCell) {
    auto* row = engine::make<LazyRow>(std::move(makeCell));
    row->setSize(size);
    row->setTouchEnabled(true);
    row->setTag(tag);
    return row;
}

void fillRow(Node* row) {
    if (auto* lazy = dynamic_cast<LazyRow*>(row)) lazy->fill();
}

std::string tappedName(Node* sender, TouchPhase phase) {
    return sender && phase == TouchPhase::ended ? sender->name() : std::string();
}

void stretch(ImageView* image, Size size) {
    const Size own = image->pictureSize();
    image->setNineSlice();
    image->setSize({size.width == 0 ? own.width : size.width, size.height == 0 ? own.height : size.height});
}

}  // namespace ui
