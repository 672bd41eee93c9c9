// A kept program as the next start finds it, whatever its bytes, through a stand-in for the driver that takes only
// the programs that it gave out: the store hands it bytes of the file alone, and never a length past them. The first
// byte chooses the file: the bytes as they are, or a file that holds what the programs of this target are made of
// between the first four bytes and the rest, so that the mutations reach the lengths and what follows them. Then the
// bytes as a program that the driver gives out: kept, they are taken back whole, and only for their own sources and
// attributes.
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/engine/Files.h"
#include "platform/engine/render/ProgramStore.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::ProgramStore;

/// Names the property that failed, as the report of an abort shows no line.
void require(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "Does not hold: %s\n", property);
    std::abort();
}

constexpr GLenum ownFormat = 0x8765;
/// A program that the driver gave out at an earlier start, which the corpus holds.
constexpr std::string_view earlier = "a program of the stand-in";

const std::string sources = std::string("the vertex shader") + '\0' + "the fragment shader";
constexpr ProgramStore::Attribute attributes[] = {{0, "position"}, {1, "color"}, {2, "uv"}};

/// What the stand-in gives out for a program, what it was handed last, and whether that linked.
std::string givenOut;
std::string taken;
bool linked = false;

const GLubyte* getString(GLenum name) {
    const char* text = name == GL_EXTENSIONS ? "GL_EXT_other GL_OES_get_program_binary"
                       : name == GL_RENDERER ? "stand-in"
                       : name == GL_VERSION  ? "OpenGL ES 2.0 stand-in"
                                             : nullptr;
    return reinterpret_cast<const GLubyte*>(text);
}

void getIntegerv(GLenum name, GLint* value) {
    require(name == GL_NUM_PROGRAM_BINARY_FORMATS_OES, "the store asks only for the number of formats");
    *value = 1;
}

void getProgramiv(GLuint, GLenum name, GLint* value) {
    if (name == GL_LINK_STATUS) *value = linked ? GL_TRUE : GL_FALSE;
    if (name == GL_PROGRAM_BINARY_LENGTH_OES) *value = static_cast<GLint>(givenOut.size());
}

GLenum getError() {
    return GL_NO_ERROR;
}

void give(GLuint, GLsizei room, GLsizei* length, GLenum* format, void* binary) {
    *length = static_cast<GLsizei>(std::min<std::size_t>(static_cast<std::size_t>(room), givenOut.size()));
    *format = ownFormat;
    std::memcpy(binary, givenOut.data(), static_cast<std::size_t>(*length));
}

/// Reads every byte that it is handed, as a driver does, so that one past the file is a sanitizer's report.
void take(GLuint, GLenum format, const void* binary, GLint length) {
    require(length >= 0, "the driver is handed no negative length");
    taken.assign(static_cast<const char*>(binary), static_cast<std::size_t>(length));
    linked = format == ownFormat && (taken == earlier || (!givenOut.empty() && taken == givenOut));
}

void* resolve(const char* name) {
    if (std::strcmp(name, "glGetProgramBinaryOES") == 0) return reinterpret_cast<void*>(give);
    if (std::strcmp(name, "glProgramBinaryOES") == 0) return reinterpret_cast<void*>(take);
    return nullptr;
}

const TempFolder& folder() {
    static const TempFolder folder;
    return folder;
}

ProgramStore store() {
    return ProgramStore(folder().path("programs/"), {resolve, getString, getIntegerv, getProgramiv, getError});
}

/// Whether the store links the program from what it kept under that name.
bool loads(const std::string& name, const std::string& made, ProgramStore::Attributes bound = attributes) {
    taken.clear();
    linked = false;
    return store().load(1, name, made, bound);
}

/// What the store writes of what this build's programs are made of, after its length, as it kept a program.
const std::string& madeOf() {
    static const std::string made = [] {
        givenOut = earlier;
        store().keep(1, "made", sources, attributes);
        engine::files::waitForWrites();
        const std::string kept = folder().read("programs/made");
        std::uint32_t length = 0;
        require(kept.size() >= sizeof length, "a program is kept");
        std::memcpy(&length, kept.data(), sizeof length);
        return kept.substr(sizeof length, length);
    }();
    return made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string file =
        data[0] % 2 ? bytes.substr(0, 4) + madeOf() + bytes.substr(std::min<std::size_t>(4, bytes.size())) : bytes;
    givenOut.clear();
    folder().write("programs/tinted", file);
    const bool loaded = loads("tinted", sources);
    require(!loaded || taken == earlier, "only a program that the driver gave out links");
    require(taken.empty() || (file.size() > taken.size() && file.ends_with(taken)),
            "the driver is handed the end of the file");

    if (bytes.empty()) return 0;
    givenOut = bytes;
    store().keep(1, "given", sources, attributes);
    engine::files::waitForWrites();
    require(loads("given", sources) && taken == bytes, "a kept program is taken back whole");
    constexpr ProgramStore::Attribute renumbered[] = {{0, "position"}, {2, "color"}, {1, "uv"}};
    require(!loads("given", sources, renumbered) && taken.empty(), "not for other locations of its attributes");
    require(!loads("given", sources + ' ') && taken.empty(), "not for other sources");
    return 0;
}
