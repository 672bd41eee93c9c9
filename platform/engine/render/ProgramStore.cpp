#include "platform/engine/render/ProgramStore.h"

#include <GLES2/gl2ext.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string_view>

#include "platform/engine/Files.h"
#include "platform/engine/Format.h"

namespace engine {
namespace {

/// The most that a kept program may hold; a driver's program is some kilobytes.
constexpr std::size_t largest = 4 << 20;

/// Whether the driver's list of its extensions names that one, a word of the list.
bool hasExtension(const GLubyte* extensions, std::string_view name) {
    std::istringstream words(extensions ? reinterpret_cast<const char*>(extensions) : "");
    for (std::string word; words >> word;) {
        if (word == name) return true;
    }
    return false;
}

void append(std::string& content, std::uint32_t number) {
    content.append(reinterpret_cast<const char*>(&number), sizeof number);
}

/// Takes a number from the front of `rest`; false where it is too short for one.
bool takeNumber(std::string_view& rest, std::uint32_t& number) {
    if (rest.size() < sizeof number) return false;
    std::memcpy(&number, rest.data(), sizeof number);
    rest.remove_prefix(sizeof number);
    return true;
}

}  // namespace

ProgramStore::ProgramStore(std::string folder, const Driver& driver) : folder_(std::move(folder)), driver_(driver) {
    if (!hasExtension(driver_.getString(GL_EXTENSIONS), "GL_OES_get_program_binary")) return;
    GLint formats = 0;
    driver_.getIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS_OES, &formats);
    if (formats <= 0) return;
    give_ = reinterpret_cast<Give>(driver_.resolve("glGetProgramBinaryOES"));
    take_ = reinterpret_cast<Take>(driver_.resolve("glProgramBinaryOES"));
    if (give_ && take_) files::removeLeftovers(folder_);
}

std::string ProgramStore::madeOf(std::string_view sources, Attributes attributes) const {
    std::string made;
    for (const GLenum name : {GL_RENDERER, GL_VERSION}) {
        const auto* text = reinterpret_cast<const char*>(driver_.getString(name));
        made.append(text ? text : "") += '\n';
    }
    for (const auto& [location, name] : attributes) made += format("%s %u\n", name, location);
    return made += sources;
}

// A kept program: the length of what it was made of, that, the driver's format and the driver's bytes.

bool ProgramStore::load(GLuint program, const std::string& name, std::string_view sources,
                        Attributes attributes) const {
    if (!take_) return false;
    const files::Found found = files::readAtMost(folder_ + name, largest);
    std::string_view rest = found.content;
    const std::string made = madeOf(sources, attributes);
    std::uint32_t length = 0;
    std::uint32_t format = 0;
    if (!takeNumber(rest, length) || length != made.size() || !rest.starts_with(made)) return false;
    rest.remove_prefix(length);
    if (!takeNumber(rest, format) || rest.empty()) return false;
    take_(program, format, rest.data(), static_cast<GLint>(rest.size()));
    GLint linked = GL_FALSE;
    driver_.getProgramiv(program, GL_LINK_STATUS, &linked);
    // A refusal leaves no error behind for the check of a later call.
    while (driver_.getError() != GL_NO_ERROR) {
    }
    return linked == GL_TRUE;
}

void ProgramStore::keep(GLuint program, const std::string& name, std::string_view sources,
                        Attributes attributes) const {
    if (!give_) return;
    GLint size = 0;
    driver_.getProgramiv(program, GL_PROGRAM_BINARY_LENGTH_OES, &size);
    if (size <= 0) return;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    GLsizei length = 0;
    GLenum format = 0;
    give_(program, size, &length, &format, bytes.data());
    if (length <= 0) return;
    bytes.resize(static_cast<std::size_t>(length));

    const std::string made = madeOf(sources, attributes);
    std::string content;
    append(content, static_cast<std::uint32_t>(made.size()));
    content += made;
    append(content, format);
    content += bytes;
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) {
        log("The program %s is not kept: %s", name.c_str(), error.message().c_str());
        return;
    }
    files::writeLater(folder_ + name, std::move(content));
}

}  // namespace engine
