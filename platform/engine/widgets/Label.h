#pragma once

#include "platform/engine/TextBlock.h"
#include "platform/engine/widgets/Widget.h"

namespace engine {

/// A text in one style, anchored at its middle. Its size is right at once after each change, also off the scene.
/// With `onTap` it is a text menu item.
class Label : public Widget {
public:
    static Label* create(const std::string& text, const TextStyle& style);

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    TextStyle style() const { return {font_, fontSize_, color()}; }
    void setStyle(const TextStyle& style);
    void setFont(const std::string& font) { setStyle({font, fontSize_, color()}); }
    void setFontSize(float size) { setStyle({font_, size, color()}); }

    /// Longer lines wrap; 0 never wraps.
    void setMaxLineWidth(float width);
    /// Fixes the size, and wraps at its width. A side of 0 follows the text.
    void setTextArea(Size area);
    /// Of the lines among each other and inside a text area; left and top at first.
    void setAlignment(HAlign horizontal, VAlign vertical = VAlign::top);

    std::string shownText() const override { return text_; }

protected:
    void draw(Renderer& renderer) override;
    Rect drawnRect() const override;
    Widget* makeBlank() const override { return make<Label>(); }
    void copyFrom(const Widget& other) override;

private:
    void typeset();

    std::string text_;
    std::string font_;
    float fontSize_ = 28;
    float maxLineWidth_ = 0;
    Size area_;
    HAlign horizontal_ = HAlign::left;
    VAlign vertical_ = VAlign::top;
    TextBlock block_;
};

}  // namespace engine
