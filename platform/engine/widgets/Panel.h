#pragma once

#include "platform/engine/widgets/Widget.h"

namespace engine {

/// The layout container: a widget anchored at its bottom left, with an optional background, that can line up its
/// children.
class Panel : public Widget {
public:
    enum class Arrangement { free, column, row };

    static Panel* create(Size size = {});
    Panel() { setAnchor(anchor::bottomLeft); }

    void setBackground(Color color) { setBackground(Gradient{color, color}); }
    void setBackground(const Gradient& gradient);

    /// A column runs down from the top and a row from the left, by z order and each widget's `layoutParameter`.
    Arrangement arrangement() const { return arrangement_; }
    void setArrangement(Arrangement arrangement);
    /// Lines the children up at once.
    void arrange();

    void removeChild(Node* child) override;

protected:
    void adoptChild(Node* child) override;
    void draw(Renderer& renderer) override;
    void onSizeChanged() override;
    void layout() override;
    Widget* makeBlank() const override { return create(); }
    void copyFrom(const Widget& other) override;

private:
    void requestArrangement();

    std::optional<Gradient> background_;
    Arrangement arrangement_ = Arrangement::free;
    bool arranged_ = true;
};

}  // namespace engine
