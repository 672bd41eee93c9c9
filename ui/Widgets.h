#pragma once

#include <functional>
#include <string>

#include "ui/Look.h"

/// The pieces that recur on every screen. Each `add...` makes one, adds it to the parent and returns it.
namespace ui {

inline constexpr char emptyPicture[] = "btn_empty.png";
/// The name of the cell inside a list row.
inline constexpr char cellName[] = "class_item";

/// Adds any node at a position, by the anchor that it has.
template <class T>
T* place(Node* parent, T* child, Vec2 position, int z = 0) {
    if (child) child->setPosition(position);
    return parent->addChild(child, z);
}

/// Its lines are aligned to the side that it is anchored at.
Label* label(const std::string& text, const TextStyle& style, Vec2 anchor = anchor::middle);
Label* addLabel(Node* parent, const std::string& text, const TextStyle& style, Vec2 anchor, Vec2 position, int z = 0);
StyledText* addStyledText(Node* parent, std::vector<StyledText::Element> elements, Vec2 anchor, Vec2 position,
                          int z = 0);

/// A picture at its own size; empty, never null, when the file is missing.
ImageView* addImage(Node* parent, const std::string& picture, Vec2 anchor, Vec2 position, int z = 0);
/// A picture of which the centre stretches. A side of 0 keeps the picture's.
ImageView* addStretchedImage(Node* parent, const std::string& picture, Size size, Vec2 anchor, Vec2 position,
                             int z = 0);
/// The hairline "mini_line.png", centred across at `position.x`, in the row of pixels just above `position.y`. It
/// lies on that side of its line at every scale, as it does at scale one: centred on the line, it would take the
/// row below wherever the line falls past the middle of a pixel, and the row or block drawn below it covers that.
ImageView* addRule(Node* parent, Vec2 position, int z = 0);
/// A rectangle of one colour, by its bottom left corner.
ColorLayer* addColorBlock(Node* parent, Color color, Size size, Vec2 position, int z = 0);

/// Written with designated initialisers, in this order. Without a picture it is an invisible touch area.
struct ButtonLook {
    std::string name;
    std::string picture = emptyPicture;
    std::string pressed;
    std::string disabled;
    /// When given, the picture's centre stretches. A side of 0 keeps the picture's.
    std::optional<Size> size;
    std::string title;
    TextStyle style = style::bodyWhite;
    Vec2 anchor = anchor::middle;
    Vec2 position;
    int z = 0;
    bool swallow = true;
};
Button* addButton(Node* parent, const ButtonLook& look, TouchCallback onTouch = {});

/// Names the button and gives it the callback; a null one is ignored.
void bind(Widget* button, const std::string& name, TouchCallback onTouch);

/// The green button of a screen's main action, centred on the position.
Button* addMainButton(Node* parent, const std::string& name, const std::string& title, Vec2 position,
                      TouchCallback onTouch);

/// The wide button of the wizard's and the manager's screens: centred, with its lower edge at `bottom`.
Button* addLongButton(Node* parent, const std::string& name, const std::string& title, float bottom,
                      TouchCallback onTouch);

/// A touchable list item for an input field or a form row, which are centred on their origin; both carry the tag.
Panel* fieldRow(Node* field, int tag = -1);
/// A touchable list item of the cell's size that holds it, named `cellName`; both carry the tag.
Panel* listRow(Node* cell, int tag = -1);
/// A `listRow` of that size for a long list, whose cell is made only when the row first comes within a view's length
/// of the list's view or when `fillRow` asks for it. A null cell leaves the row empty.
Panel* lazyListRow(Size size, int tag, std::function<Node*()> makeCell);
/// Makes the cell of a `lazyListRow` that has none yet; any other node stays as it is.
void fillRow(Node* row);

/// The sender's name when the touch is a tap, else "": what a `touchEvent` dispatches on.
std::string tappedName(Node* sender, TouchPhase phase);

/// Leaves the picture's centre free to stretch and gives it the size; a side of 0 keeps the picture's.
void stretch(ImageView* image, Size size);

}  // namespace ui
