#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Texture.h"
#include "platform/engine/render/GlyphAtlas.h"
#include "platform/engine/render/Vertex.h"

namespace engine {

/// The whole GPU: draws shapes, pictures and glyphs in batches with OpenGL ES 2. It needs its context to be current
/// for as long as it lives. Coordinates are those of the innermost `Transformed`.
class Renderer {
public:
    /// Null while there is no drawing surface.
    static Renderer* current();

    Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    /// Clears a surface of so many pixels, on which `view` places the scene's visible part.
    void beginFrame(Size pixels, const Affine& view, Size visible);
    /// Draws what is batched.
    void flush();
    Image readPixels();

    /// While it lives, coordinates are mapped by one more transform.
    class Transformed {
    public:
        Transformed(Renderer& renderer, const Affine& transform);
        ~Transformed() { renderer_.transform_ = outer_; }

    private:
        Renderer& renderer_;
        Affine outer_;
    };

    /// While it lives, nothing is drawn outside the upright rectangle around the area.
    class Clipped {
    public:
        Clipped(Renderer& renderer, const Rect& area);
        ~Clipped() { renderer_.setClip(outer_); }

    private:
        Renderer& renderer_;
        Rect outer_;
    };

    /// Shows what `content` draws only where the pictures that `mask` draws are more opaque than the threshold.
    void masked(float alphaThreshold, const std::function<void()>& mask, const std::function<void()>& content);

    /// Outside this, drawing has no effect.
    Rect areaInView() const { return transform_.inverse().apply(clip_); }
    /// The nearest rectangle of whole pixels, at least one each way, so that a hairline neither blurs nor vanishes.
    Rect snapped(const Rect& area) const;
    void setOpacity(float opacity) { opacity_ = opacity; }

    void fill(const Rect& area, Color color) { fill(area, Gradient{color, color}); }
    void fill(const Rect& area, const Gradient& gradient);
    /// `source` is in the texture's pixels, from its top left.
    void drawTexture(const Texture& texture, const Rect& area, const Rect& source, Color tint);
    void drawTriangles(std::span<const Vertex> vertices, const Texture* texture);
    void drawGlyph(Font& font, float size, char32_t character, Vec2 pen, Color color);

    void forget(const Texture& texture);

    struct Program {
        unsigned handle;
        int pixelSize;
        int threshold;
        Size pixels;  ///< for which `pixelSize` is set
    };
    /// Builds a program of the common vertex shader and this fragment shader. A shader that does not compile, or a
    /// program that does not link, is reported on the engine's log with the driver's own account, and draws nothing.
    static Program link(const std::string& fragmentShader);

private:
    enum Shading { solid, picture, glyph, stencil, shadingCount };
    struct Uploaded {
        unsigned handle;
        bool mipmapped = false;
    };

    const Program& use(Shading shading);
    void select(Shading shading, unsigned texture);
    void select(const Texture& texture, bool muchSmaller);
    Color premultiplied(Color color) const;
    void addQuad(const Affine& transform, const Rect& area, const Rect& uv, const std::array<Color, 4>& corners);
    void setClip(const Rect& pixels);
    void writeMask(unsigned operation, float alphaThreshold, const std::function<void()>& mask);
    bool isUpright() const;

    std::array<std::optional<Program>, shadingCount> programs_;
    GlyphAtlas atlas_;
    std::unordered_map<const Texture*, Uploaded> uploaded_;

    Size pixels_;
    Affine transform_;
    Rect clip_;
    float opacity_ = 1;
    int maskDepth_ = 0;
    std::optional<float> maskThreshold_;

    std::vector<Vertex> batch_;
    Shading shading_ = solid;
    unsigned texture_ = 0;
};

}  // namespace engine
