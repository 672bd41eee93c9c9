/*
 * Two nodes that fill the rectangle from their own origin to their size, one with the node's
 * colour and the other with a gradient. Their setters mark the node as changed, and rendering the
 * tree calls `draw`.
 */
#include "platform/engine/Layers.h"

#include "platform/engine/render/Renderer.h"

namespace engine {

ColorLayer* ColorLayer::create(Color color, Size size) {
    auto* layer = make<ColorLayer>();
    layer->setColor(color);
    layer->setSize(size);
    return layer;
}

void ColorLayer::draw(Renderer& renderer) {
    renderer.fill({{}, size()}, color());
}

GradientLayer* GradientLayer::create(const Gradient& gradient, Size size) {
    auto* layer = make<GradientLayer>();
    layer->setGradient(gradient);
    layer->setSize(size);
    return layer;
}

void GradientLayer::setGradient(const Gradient& gradient) {
    gradient_ = gradient;
    invalidate();
}

void GradientLayer::draw(Renderer& renderer) {
    renderer.fill({{}, size()}, gradient_);
}

}  // namespace engine
