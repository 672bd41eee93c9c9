#pragma once

#include "platform/engine/Node.h"

namespace engine {

/// A rectangle of the node's colour, transparent at first. It is placed by its bottom left corner.
class ColorLayer : public Node {
public:
    static ColorLayer* create(Color color, Size size);
    ColorLayer() { setColor({0, 0, 0, 0}); }

protected:
    void draw(Renderer& renderer) override;
};

/// A rectangle with a gradient, placed by its bottom left corner.
class GradientLayer : public Node {
public:
    static GradientLayer* create(const Gradient& gradient, Size size);
    void setGradient(const Gradient& gradient);

protected:
    void draw(Renderer& renderer) override;

private:
    Gradient gradient_;
};

}  // namespace engine
