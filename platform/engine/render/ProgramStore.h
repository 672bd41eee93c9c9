#pragma once

#include <GLES2/gl2.h>

#include <span>
#include <string>
#include <string_view>

namespace engine {

/// Linked programs kept in the app's files from one start to the next, as the driver gives them out, so that a start
/// links them without compiling: a software driver's compiler takes some 10 ms for the first program of a process, on
/// the way to the first frame. Each is kept under a name of its own with what it was linked from: the sources, the
/// locations bound to its attributes, which the driver's bytes fix, and the driver's name and version; it is taken
/// only for the same. The driver checks its own bytes and refuses those of another build of itself or a damaged copy,
/// which is then linked from its sources again and kept anew, as is a file that does not hold what it says it does.
///
/// For the thread of the current context, which must be the one of the programs.
class ProgramStore {
public:
    /// An attribute of a program's vertex shader, and the location that its link binds it to.
    struct Attribute {
        GLuint location;
        const char* name;
    };
    using Attributes = std::span<const Attribute>;

    /// The driver's calls that the store makes: `resolve` finds those of the extension by name, and the others are the
    /// context's own unless a test stands in for them.
    struct Driver {
        void* (*resolve)(const char* name);
        const GLubyte* (*getString)(GLenum name) = glGetString;
        void (*getIntegerv)(GLenum name, GLint* value) = glGetIntegerv;
        void (*getProgramiv)(GLuint program, GLenum name, GLint* value) = glGetProgramiv;
        GLenum (*getError)() = glGetError;
    };

    /// Keeps nothing.
    ProgramStore() = default;
    /// Keeps them in that folder, where the driver can give out its programs. Removes what a kill left half written
    /// there.
    ProgramStore(std::string folder, const Driver& driver);

    /// Whether the program is now linked from what was kept under that name for those sources and attributes.
    bool load(GLuint program, const std::string& name, std::string_view sources, Attributes attributes) const;
    /// Keeps the program, linked from those sources with those attributes bound, for the next start; the disk is
    /// written on the writer thread.
    void keep(GLuint program, const std::string& name, std::string_view sources, Attributes attributes) const;

private:
    using Give = void (*)(GLuint program, GLsizei room, GLsizei* length, GLenum* format, void* binary);
    using Take = void (*)(GLuint program, GLenum format, const void* binary, GLint length);

    /// What the kept program must have been linked from.
    std::string madeOf(std::string_view sources, Attributes attributes) const;

    std::string folder_;
    Driver driver_{};
    Give give_ = nullptr;
    Take take_ = nullptr;
};

}  // namespace engine
