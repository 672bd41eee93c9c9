/*
 * Draws a picture with a title over it, picking the picture and the zoom from the enabled and
 * highlighted state at draw time. The title is typeset when its text or style is set, while a new
 * colour or offset only asks for a redraw. The rectangle reported as drawn goes through the same
 * zoom as the drawing.
 */
#include "platform/engine/widgets/Button.h"

#include "platform/engine/render/Renderer.h"

namespace engine {

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    auto* button = make<Button>();
    button->setPictures(normal, pressed, disabled);
    return button;
}

void Button::setPictures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    pressed_ = textures::load(pressed);
    disabled_ = textures::load(disabled);
    setTexture(textures::load(normal));
}

void Button::setTitle(const std::string& title, const TextStyle& style) {
    title_ = title;
    titleStyle_ = style;
    titleBlock_ = TextBlock(title_, titleStyle_);
    invalidate();
}

void Button::setTitleColor(Color color) {
    titleStyle_.color = color;
    invalidate();
}

void Button::setTitleOffset(Vec2 offset) {
    titleOffset_ = offset;
    invalidate();
}

Rect Button::titleRect() const {
    return {center() + titleOffset_ - titleSize().center(), titleSize()};
}

// Scales about the centre. With the centre at x = 50 the shift is -5, so 0 maps to -5, 100 to 105,
// and 50 stays.
Affine Button::zoom() const {
    const float scale = pressZoom_ && isHighlighted() ? 1.1f : 1;
    const Vec2 shift = center() * (1 - scale);
    return {scale, 0, 0, scale, shift.x, shift.y};
}

Rect Button::drawnRect() const {
    return zoom().apply(ImageView::drawnRect().united(titleRect()));
}

void Button::draw(Renderer& renderer) {
    const Renderer::Transformed zoomed(renderer, zoom());
    // Disabled wins over highlighted, and a null picture for either state falls through to the
    // normal one.
    Texture* special = !isEnabled() ? disabled_.get() : isHighlighted() ? pressed_.get() : nullptr;
    if (Texture* shown = special ? special : texture().get()) drawTexture(renderer, *shown);
    titleBlock_.draw(renderer, titleRect(), HAlign::center, VAlign::center, titleStyle_.color);
}

void Button::copyFrom(const Widget& other) {
    ImageView::copyFrom(other);
    const auto& button = static_cast<const Button&>(other);
    pressed_ = button.pressed_;
    disabled_ = button.disabled_;
    titleOffset_ = button.titleOffset_;
    pressZoom_ = button.pressZoom_;
    // Goes last: it typesets the copied title and invalidates, which the plain assignments above
    // do not.
    setTitle(button.title_, button.titleStyle_);
}

}  // namespace engine
