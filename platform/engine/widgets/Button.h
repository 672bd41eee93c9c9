#pragma once

#include "platform/engine/TextBlock.h"
#include "platform/engine/widgets/ImageView.h"

namespace engine {

/// A picture with a centred title that takes touches, and swallows them even without a callback. Where the pressed or
/// the disabled picture is missing it keeps the normal one. Its opacity reaches the title; its colour does not.
class Button : public ImageView {
public:
    static Button* create(const std::string& normal = {}, const std::string& pressed = {},
                          const std::string& disabled = {});
    Button() { setTouchEnabled(true); }

    void setPictures(const std::string& normal, const std::string& pressed = {}, const std::string& disabled = {});

    const std::string& title() const { return title_; }
    void setTitle(const std::string& title) { setTitle(title, titleStyle_); }
    void setTitle(const std::string& title, const TextStyle& style);
    const TextStyle& titleStyle() const { return titleStyle_; }
    void setTitleStyle(const TextStyle& style) { setTitle(title_, style); }
    void setTitleColor(Color color);
    /// From the button's centre.
    void setTitleOffset(Vec2 offset);
    Size titleSize() const { return titleBlock_.size(); }
    /// Off at first: the button grows by a tenth while it is pressed.
    void setPressZoom(bool zoom) { pressZoom_ = zoom; }

    std::string shownText() const override { return title_; }

protected:
    void draw(Renderer& renderer) override;
    Rect drawnRect() const override;
    Widget* makeBlank() const override { return create(); }
    void copyFrom(const Widget& other) override;

private:
    Rect titleRect() const;
    Affine zoom() const;

    TexturePtr pressed_;
    TexturePtr disabled_;
    std::string title_;
    TextStyle titleStyle_;
    TextBlock titleBlock_;
    Vec2 titleOffset_;
    bool pressZoom_ = false;
};

}  // namespace engine
