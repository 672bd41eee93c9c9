#pragma once

#include <optional>
#include <string>

#include "platform/engine/Node.h"
#include "platform/engine/Texture.h"

namespace engine {

/// How a picture fills a rectangle: evenly, or as nine slices of which only the middle one stretches both ways.
struct Stretch {
    bool nineSlice = false;
    /// The middle slice, measured from the picture's top left; by default the 2 x 2 points at its centre.
    std::optional<Rect> middle;
};

void drawPicture(Renderer& renderer, Texture& texture, const Stretch& stretch, Size size, Color tint);

/// A Base that shows one picture. It has the picture's size until it is given one, and only a nine-slice picture keeps
/// a given size when the picture changes.
template <class Base>
class PictureNode : public Base {
public:
    PictureNode() { this->setAnchor(anchor::middle); }

    /// False, and nothing changes, when the file cannot be loaded.
    bool setPicture(const std::string& file) {
        TexturePtr texture = textures::load(file);
        if (texture) setTexture(texture);
        return texture != nullptr;
    }
    void setTexture(TexturePtr texture) {
        texture_ = std::move(texture);
        if (texture_ && !(stretch_.nineSlice && sizeGiven_)) Base::setSize(texture_->size());
        this->invalidate();
    }
    const TexturePtr& texture() const { return texture_; }
    Size pictureSize() const { return texture_ ? texture_->size() : Size(); }

    void setNineSlice(std::optional<Rect> middle = {}) {
        stretch_ = {true, middle};
        this->invalidate();
    }
    void setSize(Size size) override {
        sizeGiven_ = true;
        Base::setSize(size);
    }

    /// Shown in its place while the picture, decoded off the main thread, has nothing to show yet, or failed to.
    void setStandIn(TexturePtr standIn) {
        standIn_ = std::move(standIn);
        this->invalidate();
    }

protected:
    void draw(Renderer& renderer) override {
        if (texture_) drawTexture(renderer, *texture_);
        if (standIn_ && (!texture_ || !texture_->hasPixels())) drawTexture(renderer, *standIn_);
    }
    void drawTexture(Renderer& renderer, Texture& texture) {
        drawPicture(renderer, texture, stretch_, this->size(), this->color());
    }
    void copyPicture(const PictureNode& other) {
        texture_ = other.texture_;
        standIn_ = other.standIn_;
        stretch_ = other.stretch_;
        sizeGiven_ = other.sizeGiven_;
    }

private:
    TexturePtr texture_;
    TexturePtr standIn_;
    Stretch stretch_;
    bool sizeGiven_ = false;
};

/// A picture that takes no touches, anchored at its middle.
class Sprite : public PictureNode<Node> {
public:
    static Sprite* create() { return make<Sprite>(); }
    /// Null when the file cannot be loaded.
    static Sprite* create(const std::string& file);
    static Sprite* createNineSlice(const std::string& file, std::optional<Rect> middle = {});
};

/// Shows its children only where a picture, centred on the node's origin, is more opaque than the threshold.
class StencilClip : public Node {
public:
    static StencilClip* create(Sprite* stencil, float alphaThreshold = 0);
    Sprite* stencil() const { return stencil_; }

protected:
    void renderContent(Renderer& renderer, float opacity) override;

private:
    RefPtr<Sprite> stencil_;
    float alphaThreshold_ = 0;
};

}  // namespace engine
