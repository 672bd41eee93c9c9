#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Texture.h"
#include "platform/engine/render/Atlas.h"
#include "platform/engine/render/ProgramStore.h"
#include "platform/engine/render/Vertex.h"

namespace engine {

/// The whole GPU: draws shapes, pictures and glyphs in batches with OpenGL ES 2. It needs its context to be current
/// for as long as it lives. Coordinates are those of the innermost `Transformed`.
///
/// Plain colours, glyphs and small pictures are all read from one atlas with one program, so that a screen of rows
/// goes to the GPU in a few calls: a change of texture or program between calls costs more than many quads.
class Renderer {
public:
    /// Null while there is no drawing surface.
    static Renderer* current();

    /// Links its programs from what `programs` kept, and keeps those that it links from their sources.
    explicit Renderer(ProgramStore programs = {});
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    /// Clears a surface of so many pixels, on which `view` places the scene's visible part.
    void beginFrame(Size pixels, const Affine& view, Size visible);
    /// Draws, where the next frame clears it, with a picture of its own and with the atlas, so that a software driver
    /// makes its code for such drawing now, ahead of the first frame, which would wait for it.
    void warmUp(Size pixels);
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
    void drawTexture(Texture& texture, const Rect& area, const Rect& source, Color tint);
    void drawTriangles(std::span<const Vertex> vertices, Texture* texture);
    void drawGlyph(Font& font, float size, char32_t character, Vec2 pen, Color color);

    void forget(const Texture& texture);
    /// Counts the clears of the atlas, each of which makes every glyph and picture in it be copied there again.
    int atlasClears() const { return atlas_.generation(); }

    struct Program {
        unsigned handle;
        int pixelSize;
        int threshold;
        Size pixels;  ///< for which `pixelSize` is set
    };
    /// Builds a program of the common vertex shader and this fragment shader, or takes the one that `programs` kept
    /// under that name for them, and keeps one built anew. A shader that does not compile, or a program that does not
    /// link, is reported on the engine's log with the driver's own account, and draws nothing.
    static Program link(const std::string& fragmentShader, const ProgramStore& programs = {},
                        const std::string& name = "");

private:
    enum Shading { tinted, stencil, shadingCount };
    struct Uploaded {
        unsigned handle = 0;  ///< of a texture of its own, made when the picture is first drawn from outside the atlas
        bool mipmapped = false;
        /// By halvings: where the picture, or a copy halved so many times, lies in the atlas as fractions of its
        /// texture; none for one that does not fit.
        std::map<int, std::optional<Rect>> places;
        int generation = 0;  ///< of the atlas that holds the places
    };

    /// Linked once.
    Program& program(Shading shading);
    const Program& use(Shading shading);
    /// Batches what follows with this texture, in the program for the current mask, if any.
    void select(unsigned texture);
    /// Where the picture lies in the texture that it selects, as fractions of that texture. `shrink` is how many of
    /// its pixels, the lesser way, fall on one pixel of the surface. Nothing for one with nothing to show yet.
    std::optional<Rect> select(Texture& texture, float shrink);
    /// Where the pixels, halved so many more times, lie in the atlas.
    std::optional<Rect> placeInAtlas(const Image& image, int halvings, Uploaded& uploaded);
    /// Where the atlas reads white, as a picture of no size.
    Rect selectWhite();
    Color premultiplied(Color color) const;
    void addQuad(const Affine& transform, const Rect& area, const Rect& uv, const std::array<Color, 4>& corners);
    void setClip(const Rect& pixels);
    void writeMask(unsigned operation, float alphaThreshold, const std::function<void()>& mask);
    bool isUpright() const;

    ProgramStore store_;
    std::array<std::optional<Program>, shadingCount> programs_;
    Atlas atlas_;
    std::unordered_map<const Texture*, Uploaded> uploaded_;

    Size pixels_;
    Affine transform_;
    Rect clip_;
    float opacity_ = 1;
    int maskDepth_ = 0;
    std::optional<float> maskThreshold_;

    std::vector<Vertex> batch_;
    Shading shading_ = tinted;
    unsigned texture_ = 0;
};

}  // namespace engine
