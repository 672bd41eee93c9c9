/*
 * Replays the triangles of one engine frame with bare GL. The constructor points `recording` at
 * its own vertices and runs the frame, so that the glDrawArrays defined here copies what passes
 * through, then turns the pixel positions into texture and clip coordinates for draw() to repeat
 * in one call.
 */
#include "tools/bench/BareFrame.h"

#include <GLES2/gl2.h>
#include <dlfcn.h>

#include "platform/engine/render/Atlas.h"

namespace {

constexpr int textureSide = 1024;

std::vector<engine::Vertex>* recording = nullptr;

void attachShader(GLuint program, GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
}

}  // namespace

/// Stands in for GL's own in this program, the library included.
void glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    // RTLD_NEXT skips this definition and finds the library's; a call by name would recurse.
    static const auto real = reinterpret_cast<decltype(&glDrawArrays)>(dlsym(RTLD_NEXT, "glDrawArrays"));
    if (recording) {
        void* positions = nullptr;
        // Works while attribute 0 points to client memory and position is the first member of
        // Vertex.
        glGetVertexAttribPointerv(0, GL_VERTEX_ATTRIB_ARRAY_POINTER, &positions);
        const auto* vertices = static_cast<const engine::Vertex*>(positions) + first;
        recording->insert(recording->end(), vertices, vertices + count);
    }
    real(mode, first, count);
}

BareFrame::BareFrame(const std::function<void()>& drawFrame, engine::Size pixels) : pixels_(pixels) {
    recording = &vertices_;
    drawFrame();
    // Later draws, draw() among them, must not add to the vertices.
    recording = nullptr;
    // A texel to a pixel, the cheapest way to read a texture.
    for (engine::Vertex& vertex : vertices_) {
        // Has to precede the next line, which overwrites the pixel position: x = 375 of 750 gives
        // u = 375 / 1024, then clip x = 2 * 375 / 750 - 1 = 0.
        vertex.uv = vertex.position / textureSide;
        vertex.position = {2 * vertex.position.x / pixels.width - 1, 2 * vertex.position.y / pixels.height - 1};
    }

    program_ = glCreateProgram();
    attachShader(program_, GL_VERTEX_SHADER, R"(
        attribute vec2 position; attribute vec4 color; attribute vec2 uv; varying vec4 tint; varying vec2 spot;
        void main() { gl_Position = vec4(position, 0.0, 1.0); tint = color; spot = uv; })");
    attachShader(program_, GL_FRAGMENT_SHADER, R"(
        precision highp float; uniform sampler2D image; varying vec4 tint; varying vec2 spot;
        void main() { gl_FragColor = tint * texture2D(image, spot); })");
    // Bindings take effect only at linking, and match the indices 0 to 2 in draw().
    for (GLuint index = 0; const char* name : {"position", "color", "uv"})
        glBindAttribLocation(program_, index++, name);
    glLinkProgram(program_);

    texture_ = engine::createGlTexture();
    const std::vector<std::uint8_t> white(4 * textureSide * textureSide, 255);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, textureSide, textureSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
}

void BareFrame::draw() const {
    glScissor(0, 0, static_cast<GLsizei>(pixels_.width), static_cast<GLsizei>(pixels_.height));
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(program_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Needs at least one recorded vertex, and arrays 0 to 2 already enabled.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(engine::Vertex), &vertices_[0].position);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(engine::Vertex), &vertices_[0].color);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(engine::Vertex), &vertices_[0].uv);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
}
