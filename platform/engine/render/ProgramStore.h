#pragma once

#include <GLES2/gl2.h>

#include <string>
#include <string_view>

namespace engine {

/// Linked programs kept in the app's files from one start to the next, as the driver gives them out, so that a start
/// links them without compiling: a software driver's compiler takes some 10 ms for the first program of a process, on
/// the way to the first frame. Each is kept under a name of its own with the sources that it was linked from and the
/// driver's name and version; it is taken only for the same three. The driver checks its own bytes and refuses those of
/// another build of itself or a damaged copy, which is then linked from its sources again and kept anew.
///
/// For the thread of the current context, which must be the one of the programs.
class ProgramStore {
public:
    /// Keeps nothing.
    ProgramStore() = default;
    /// Keeps them in that folder, where the driver can give out its programs: `resolve` finds the driver's functions
    /// of the extension by name. Removes what a kill left half written there.
    ProgramStore(std::string folder, void* (*resolve)(const char* name));

    /// Whether the program is now linked from what was kept under that name for those sources.
    bool load(GLuint program, const std::string& name, std::string_view sources) const;
    /// Keeps the program, linked from those sources, for the next start; the disk is written on the writer thread.
    void keep(GLuint program, const std::string& name, std::string_view sources) const;

private:
    using Give = void (*)(GLuint program, GLsizei room, GLsizei* length, GLenum* format, void* binary);
    using Take = void (*)(GLuint program, GLenum format, const void* binary, GLint length);

    /// What the kept program must have been linked from.
    static std::string madeOf(std::string_view sources);

    std::string folder_;
    Give give_ = nullptr;
    Take take_ = nullptr;
};

}  // namespace engine
