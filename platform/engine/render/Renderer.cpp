#include "platform/engine/render/Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <utility>

#include "platform/engine/Format.h"

namespace engine {
namespace {

Renderer* currentRenderer = nullptr;

enum Attribute : GLuint { positionAttribute, colorAttribute, uvAttribute };

/// What each program binds, which a program kept by an earlier build must have been linked with too.
constexpr ProgramStore::Attribute attributes[] = {
    {positionAttribute, "position"}, {colorAttribute, "color"}, {uvAttribute, "uv"}};

constexpr char vertexShader[] = R"(
    uniform vec2 pixelSize;
    attribute vec2 position;
    attribute vec4 color;
    attribute vec2 uv;
    varying vec4 tint;
    varying vec2 spot;
    void main() {
        gl_Position = vec4(position * pixelSize - 1.0, 0.0, 1.0);
        tint = color;
        spot = uv;
    })";

constexpr char fragmentPreamble[] = R"(
    precision highp float;
    uniform sampler2D image;
    uniform float threshold;
    varying vec4 tint;
    varying vec2 spot;
)";

/// The driver's account of the last compile or link of a shader or program.
template <auto getInfo, auto getLogLength>
std::string infoLog(GLuint object) {
    GLint length = 0;
    getLogLength(object, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    getInfo(object, length, nullptr, text.data());
    text.resize(std::strlen(text.c_str()));
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text.empty() ? "(the driver says nothing more)" : text;
}

void attachShader(GLuint program, GLenum kind, const std::string& source) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        log("Renderer: the %s shader does not compile: %s", kind == GL_VERTEX_SHADER ? "vertex" : "fragment",
            infoLog<glGetShaderInfoLog, glGetShaderiv>(shader).c_str());
    }
    glAttachShader(program, shader);
    glDeleteShader(shader);
}

Color mix(Color from, Color to, float share) {
    const auto channel = [share](float a, float b) { return static_cast<std::uint8_t>(a + (b - a) * share + 0.5f); };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a)};
}

float nearestPixel(float coordinate) {
    // The bias keeps an edge on a half pixel from flickering between its neighbours.
    return std::floor(coordinate + 0.51f);
}

Rect onWholePixels(const Rect& rect) {
    const Vec2 origin(nearestPixel(rect.x), nearestPixel(rect.y));
    return {origin, {nearestPixel(rect.right()) - origin.x, nearestPixel(rect.top()) - origin.y}};
}

/// A point given as fractions of a picture, as fractions of the texture in which the picture takes `place`.
Vec2 inside(const Rect& place, Vec2 fraction) {
    return {place.x + fraction.x * place.width, place.y + fraction.y * place.height};
}

}  // namespace

Renderer* Renderer::current() {
    return currentRenderer;
}

Renderer::Program& Renderer::program(Shading shading) {
    static constexpr std::array<const char*, shadingCount> bodies{
        "gl_FragColor = tint * texture2D(image, spot);",
        "if (texture2D(image, spot).a <= threshold) discard; gl_FragColor = tint;"};
    static constexpr std::array<const char*, shadingCount> names{"tinted", "stencil"};
    std::optional<Program>& program = programs_[shading];
    if (!program)
        program = link(std::string(fragmentPreamble) + "void main() {" + bodies[shading] + "}", store_, names[shading]);
    return *program;
}

const Renderer::Program& Renderer::use(Shading shading) {
    Program& used = program(shading);
    glUseProgram(used.handle);
    if (std::exchange(used.pixels, pixels_) != pixels_)
        glUniform2f(used.pixelSize, 2 / pixels_.width, 2 / pixels_.height);
    return used;
}

Renderer::Program Renderer::link(const std::string& fragmentShader, const ProgramStore& programs,
                                 const std::string& name) {
    const GLuint program = glCreateProgram();
    const std::string sources = std::string(vertexShader) + '\0' + fragmentShader;
    if (!programs.load(program, name, sources, attributes)) {
        attachShader(program, GL_VERTEX_SHADER, vertexShader);
        attachShader(program, GL_FRAGMENT_SHADER, fragmentShader);
        for (const auto& [location, attribute] : attributes) glBindAttribLocation(program, location, attribute);
        glLinkProgram(program);
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked) {
            programs.keep(program, name, sources, attributes);
        } else {
            log("Renderer: the shading program does not link: %s",
                infoLog<glGetProgramInfoLog, glGetProgramiv>(program).c_str());
        }
    }
    return {program, glGetUniformLocation(program, "pixelSize"), glGetUniformLocation(program, "threshold")};
}

Renderer::Renderer(ProgramStore programs) : store_(std::move(programs)) {
    currentRenderer = this;
    for (const auto& attribute : attributes) glEnableVertexAttribArray(attribute.location);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glEnable(GL_SCISSOR_TEST);
    // With the surface, which is made ahead of the first frame where it can be. Every frame draws with this one; the
    // others are linked when first drawn with, since each costs the driver memory.
    program(tinted);
}

Renderer::~Renderer() {
    currentRenderer = nullptr;
    for (const auto& [texture, uploaded] : uploaded_) glDeleteTextures(1, &uploaded.handle);
    for (const auto& program : programs_) {
        if (program) glDeleteProgram(program->handle);
    }
}

// Frames and batches

void Renderer::beginFrame(Size pixels, const Affine& view, Size visible) {
    textures::beginFrame();
    pixels_ = pixels;
    transform_ = view;
    glViewport(0, 0, static_cast<GLsizei>(pixels.width), static_cast<GLsizei>(pixels.height));
    setClip({{}, pixels});
    glClearColor(0, 0, 0, 1);
    // Nothing tests depth, and a mask clears the stencil where it goes: a frame of rows clears only colour.
    glClear(GL_COLOR_BUFFER_BIT);
    setClip(onWholePixels(view.apply(Rect({}, visible))));
}

void Renderer::warmUp(Size pixels) {
    // Of sides that are no powers of two, as a screen's background, which has a texture of its own.
    constexpr int side = 3;
    const std::array<std::uint8_t, 4 * side * side> clear{};
    const GLuint own = createGlTexture();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
    beginFrame(pixels, Affine(), pixels);
    for (const unsigned texture : {own, atlas_.texture()}) {
        select(texture);
        addQuad(transform_, Rect{0, 0, 2, 2}, Rect{0, 0, 1, 1}, {});
        flush();
    }
    glFinish();
    texture_ = 0;
    glDeleteTextures(1, &own);
}

void Renderer::flush() {
    if (batch_.empty()) return;
    const Program& program = use(shading_);
    if (maskThreshold_) glUniform1f(program.threshold, *maskThreshold_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glVertexAttribPointer(positionAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &batch_[0].position);
    glVertexAttribPointer(colorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), &batch_[0].color);
    glVertexAttribPointer(uvAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &batch_[0].uv);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
    batch_.clear();
}

Image Renderer::readPixels() {
    flush();
    Image image{static_cast<int>(pixels_.width), static_cast<int>(pixels_.height), {}};
    const std::size_t rowBytes = std::size_t(4) * image.width;
    image.pixels.resize(rowBytes * image.height);
    for (int row = 0; row < image.height; ++row) {
        glReadPixels(0, image.height - 1 - row, image.width, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                     &image.pixels[row * rowBytes]);
    }
    return image;
}

void Renderer::select(unsigned texture) {
    const Shading shading = maskThreshold_ ? stencil : tinted;
    if (shading != shading_ || texture != texture_) flush();
    shading_ = shading;
    texture_ = texture;
}

Rect Renderer::selectWhite() {
    select(atlas_.texture());
    return {atlas_.white(), Size()};
}

std::optional<Rect> Renderer::select(Texture& texture, float shrink) {
    // Shrunk much, a photo shown as an avatar would sparkle. A copy halved until it is shrunk less than twice stands in
    // for it, as the nearer level of a mipmap would; the atlas cannot hold mipmaps themselves.
    constexpr float muchSmaller = 2.5f;
    const int halvings = shrink > muchSmaller ? static_cast<int>(std::log2(std::min(shrink, 4096.0f))) : 0;
    // First, because a picture that reads its pixels anew is forgotten here.
    int held = 0;
    const Image* pixels = texture.pixels(halvings, held);
    if (!pixels) return {};
    const Image& image = *pixels;
    Uploaded& uploaded = uploaded_[&texture];
    if (const auto place = placeInAtlas(image, halvings - held, uploaded)) {
        select(atlas_.texture());
        return *place;
    }
    if (!uploaded.handle) {
        uploaded.handle = createGlTexture();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.pixels.data());
    }
    // For all that is not shrunk much, mipmaps would only cost time.
    if (halvings > held && !std::exchange(uploaded.mipmapped, true)) {
        glBindTexture(GL_TEXTURE_2D, uploaded.handle);
        glGenerateMipmap(GL_TEXTURE_2D);
        if (glGetError() == GL_NO_ERROR) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    }
    select(uploaded.handle);
    return Rect{0, 0, 1, 1};
}

std::optional<Rect> Renderer::placeInAtlas(const Image& image, int halvings, Uploaded& uploaded) {
    // As large as the copy will be, with the ring that the atlas puts around it.
    const Size size = halvedSize(image.width, image.height, halvings);
    const bool fits = size.width + 2 <= Atlas::side && size.height + 2 <= Atlas::side;
    if (!fits || size.width * size.height > Atlas::mostPicturePixels) return {};
    if (std::exchange(uploaded.generation, atlas_.generation()) != atlas_.generation()) uploaded.places.clear();
    if (const auto known = uploaded.places.find(halvings); known != uploaded.places.end()) return known->second;

    const Image copy = halvings > 0 ? halved(image, halvings) : Image();
    const Image& picture = halvings > 0 ? copy : image;
    std::optional<Rect> place = atlas_.place(picture);
    if (!place) {
        // Full: what is batched is drawn from the old contents first.
        flush();
        atlas_.clear();
        uploaded.generation = atlas_.generation();
        uploaded.places.clear();
        place = atlas_.place(picture);
    }
    return uploaded.places[halvings] = place;
}

void Renderer::forget(const Texture& texture) {
    // Its place in the atlas stays taken until the atlas is cleared.
    if (const auto entry = uploaded_.extract(&texture); entry && entry.mapped().handle) {
        // A picture drawn again, finer, in the same frame: what is batched still reads the old one.
        if (texture_ == entry.mapped().handle) flush();
        glDeleteTextures(1, &entry.mapped().handle);
    }
}

Color Renderer::premultiplied(Color color) const {
    return mix({0, 0, 0, 0}, color.withAlpha(255), opacity_ * color.a / 255);
}

/// The corners run counter-clockwise from the bottom left.
void Renderer::addQuad(const Affine& transform, const Rect& area, const Rect& uv, const std::array<Color, 4>& corners) {
    const Vertex bottomLeft{transform.apply(area.origin()), corners[0], {uv.x, uv.top()}};
    const Vertex bottomRight{transform.apply(area.at(anchor::bottomRight)), corners[1], {uv.right(), uv.top()}};
    const Vertex topRight{transform.apply(area.at(anchor::topRight)), corners[2], {uv.right(), uv.y}};
    const Vertex topLeft{transform.apply(area.at(anchor::topLeft)), corners[3], {uv.x, uv.y}};
    batch_.insert(batch_.end(), {bottomLeft, bottomRight, topRight, bottomLeft, topRight, topLeft});
}

// Transforms, clips and masks

Renderer::Transformed::Transformed(Renderer& renderer, const Affine& transform)
    : renderer_(renderer), outer_(renderer.transform_) {
    renderer.transform_ = outer_ * transform;
}

Renderer::Clipped::Clipped(Renderer& renderer, const Rect& area) : renderer_(renderer), outer_(renderer.clip_) {
    const Rect inside = onWholePixels(outer_.intersection(renderer.transform_.apply(area)));
    renderer.setClip(inside.empty() ? Rect() : inside);
}

void Renderer::setClip(const Rect& pixels) {
    if (pixels == clip_) return;
    flush();
    clip_ = pixels;
    glScissor(GLint(pixels.x), GLint(pixels.y), GLsizei(pixels.width), GLsizei(pixels.height));
}

void Renderer::masked(float alphaThreshold, const std::function<void()>& mask, const std::function<void()>& content) {
    // The stencil buffer counts the masks that a pixel lies inside.
    if (maskDepth_ == 0) {
        // Within the clip, where all that the masks write lies.
        flush();
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
    }
    writeMask(GL_INCR, alphaThreshold, mask);
    content();
    writeMask(GL_DECR, alphaThreshold, mask);
}

void Renderer::writeMask(unsigned operation, float alphaThreshold, const std::function<void()>& mask) {
    flush();
    glEnable(GL_STENCIL_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_EQUAL, maskDepth_, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, operation);
    maskThreshold_ = alphaThreshold;
    mask();
    flush();
    maskThreshold_.reset();

    maskDepth_ += operation == GL_INCR ? 1 : -1;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilFunc(GL_EQUAL, maskDepth_, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    if (maskDepth_ == 0) glDisable(GL_STENCIL_TEST);
}

bool Renderer::isUpright() const {
    return (transform_.b == 0 && transform_.c == 0) || (transform_.a == 0 && transform_.d == 0);
}

Rect Renderer::snapped(const Rect& area) const {
    if (area.empty() || !isUpright()) return area;
    Rect pixels = onWholePixels(transform_.apply(area));
    pixels.width = std::max(pixels.width, 1.0f);
    pixels.height = std::max(pixels.height, 1.0f);
    return transform_.inverse().apply(pixels);
}

// Drawing

void Renderer::fill(const Rect& area, const Gradient& gradient) {
    if (area.empty() || (gradient.from.a == 0 && gradient.to.a == 0)) return;
    const float reach = std::abs(gradient.along.x) + std::abs(gradient.along.y);
    const auto corner = [&](float x, float y) {
        const float share = reach == 0 ? 0 : 0.5f + (x * gradient.along.x + y * gradient.along.y) / (2 * reach);
        return premultiplied(mix(gradient.from, gradient.to, share));
    };
    addQuad(transform_, snapped(area), selectWhite(), {corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1)});
}

void Renderer::drawTexture(Texture& texture, const Rect& area, const Rect& source, Color tint) {
    if (area.empty()) return;
    const float scale = transform_.scale();
    const std::optional<Rect> found =
        select(texture, std::min(source.width / (area.width * scale), source.height / (area.height * scale)));
    if (!found) return;
    const Rect& place = *found;
    const Size size = texture.size();
    const Vec2 from = inside(place, {source.x / size.width, source.y / size.height});
    const Vec2 to = inside(place, {source.right() / size.width, source.top() / size.height});
    const Rect uv(from, Size(to.x - from.x, to.y - from.y));
    const Color color = premultiplied(tint);
    addQuad(transform_, area, uv, {color, color, color, color});
}

void Renderer::drawTriangles(std::span<const Vertex> vertices, Texture* texture) {
    const std::optional<Rect> found = texture ? select(*texture, 1) : selectWhite();
    if (!found) return;
    const Rect& place = *found;
    for (const Vertex& vertex : vertices) {
        batch_.push_back({transform_.apply(vertex.position), premultiplied(vertex.color), inside(place, vertex.uv)});
    }
}

void Renderer::drawGlyph(Font& font, float size, char32_t character, Vec2 pen, Color color) {
    // Upright text is rasterised at its real scale and copied pixel for pixel. Large text is too, but in coarse steps
    // and stretched for the rest, because only large text is ever zoomed.
    constexpr float largeText = 128;
    const float scale = transform_.scale();
    const float wanted = size * scale;
    Vec2 origin = transform_.apply(pen);
    if (!(wanted >= 1) || !clip_.overlaps({origin - Vec2(2 * wanted, 2 * wanted), Size(4, 4) * wanted})) return;
    const bool exact = wanted <= largeText;
    const float pixelsPerEm = exact ? std::round(wanted * 4) / 4 : std::min(std::ceil(wanted / 32) * 32, 512.0f);

    const Atlas::Glyph* found = atlas_.find(font, pixelsPerEm, character);
    if (!found) {
        flush();
        atlas_.clear();
        found = atlas_.find(font, pixelsPerEm, character);
    }
    if (!found || found->fromPen.empty()) return;

    if (isUpright()) origin = {nearestPixel(origin.x), nearestPixel(origin.y)};
    const float k = exact ? 1 / scale : size / pixelsPerEm;
    const Affine fromPen{transform_.a * k, transform_.b * k, transform_.c * k, transform_.d * k, origin.x, origin.y};
    const Color tint = premultiplied(color);
    select(atlas_.texture());
    addQuad(fromPen, found->fromPen, found->uv, {tint, tint, tint, tint});
}

}  // namespace engine
