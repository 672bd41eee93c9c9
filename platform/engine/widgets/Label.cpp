/*
 * Keeps a text typeset and sizes the widget to it, or to a fixed text area. Changes of text, style
 * or width typeset at once, while alignment only matters when the finished block is drawn.
 */
#include "platform/engine/widgets/Label.h"

namespace engine {

Label* Label::create(const std::string& text, const TextStyle& style) {
    auto* label = make<Label>();
    // Set directly, so that the text is typeset once, by setStyle().
    label->text_ = text;
    label->setStyle(style);
    return label;
}

void Label::setText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    typeset();
}

void Label::setStyle(const TextStyle& style) {
    font_ = style.font;
    fontSize_ = style.size;
    setColor(style.color);
    typeset();
}

void Label::setMaxLineWidth(float width) {
    maxLineWidth_ = width;
    typeset();
}

void Label::setTextArea(Size area) {
    area_ = area;
    typeset();
}

void Label::setAlignment(HAlign horizontal, VAlign vertical) {
    horizontal_ = horizontal;
    vertical_ = vertical;
    invalidate();
}

// A positive side of the area wins over the text: an area of 200 by 0 wraps at 200 and takes its
// height from the lines.
void Label::typeset() {
    block_ = TextBlock(text_, style(), {area_.width > 0 ? area_.width : maxLineWidth_, 0});
    setSize(
        {area_.width > 0 ? area_.width : block_.size().width, area_.height > 0 ? area_.height : block_.size().height});
    invalidate();
}

Rect Label::drawnRect() const {
    // Glyphs overhang a little, and lines may spill out of a text area.
    const float spill = fontSize_ / 4 + std::max(0.0f, block_.size().height - height());
    return {-spill, -spill, width() + 2 * spill, height() + 2 * spill};
}

void Label::draw(Renderer& renderer) {
    block_.draw(renderer, {{}, size()}, horizontal_, vertical_, color());
}

void Label::copyFrom(const Widget& other) {
    Widget::copyFrom(other);
    const auto& label = static_cast<const Label&>(other);
    text_ = label.text_;
    maxLineWidth_ = label.maxLineWidth_;
    area_ = label.area_;
    setAlignment(label.horizontal_, label.vertical_);
    // Typesets, so the text, width limit and area must be copied before it.
    setStyle(label.style());
}

}  // namespace engine
