#include "platform/engine/render/ProgramStore.h"

#include <SDL_video.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>

#include "platform/engine/Files.h"
#include "platform/engine/render/Renderer.h"
#include "tests/support/StageTest.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

constexpr auto red = "precision mediump float; void main() { gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0); }";
constexpr auto sources = "the sources of red";
/// As the renderer binds them.
constexpr ProgramStore::Attribute bound[] = {{0, "position"}, {1, "color"}, {2, "uv"}};

class ProgramStoreTest : public StageTest {
protected:
    // Which opens the surface and makes its context current.
    ProgramStoreTest() { stage.capture(); }

    ProgramStore store() const { return ProgramStore(folder.path("programs/"), {SDL_GL_GetProcAddress}); }

    /// Whether a new program is linked from what the store kept.
    bool loads(const ProgramStore& programs, const std::string& name = "red", const std::string& made = sources,
               ProgramStore::Attributes attributes = bound) {
        const GLuint program = glCreateProgram();
        const bool loaded = programs.load(program, name, made, attributes);
        glDeleteProgram(program);
        return loaded;
    }

    void keepRed(const ProgramStore& programs) {
        const Renderer::Program linked = Renderer::link(red);
        programs.keep(linked.handle, "red", sources, bound);
        glDeleteProgram(linked.handle);
        files::waitForWrites();
    }

    TempFolder folder;
};

TEST_F(ProgramStoreTest, AProgramKeptIsLinkedByTheNextStartOnlyForTheSameSourcesAndAttributes) {
    const ProgramStore programs = store();
    EXPECT_FALSE(loads(programs));
    keepRed(programs);
    // As a later start finds it, with the locations that it was linked with.
    const GLuint program = glCreateProgram();
    EXPECT_TRUE(store().load(program, "red", sources, bound));
    EXPECT_EQ(glGetAttribLocation(program, "position"), 0);
    glDeleteProgram(program);
    EXPECT_FALSE(loads(store(), "red", "other sources"));
    // As a build that numbers them otherwise binds them.
    constexpr ProgramStore::Attribute renumbered[] = {{2, "position"}, {0, "color"}, {1, "uv"}};
    EXPECT_FALSE(loads(store(), "red", sources, renumbered));
    EXPECT_FALSE(loads(store(), "blue"));
    // Without the writable folder, nothing is kept.
    EXPECT_FALSE(loads(ProgramStore()));
}

/// The length that a kept program gives to what it was made of, which comes first.
std::uint32_t madeLength(const std::string& content) {
    std::uint32_t length = 0;
    std::memcpy(&length, content.data(), sizeof length);
    return length;
}

/// Ends the kept program just after what it was made of, with that length in place of its own.
void endAfterMadeOf(std::string& content, std::uint32_t length) {
    content.resize(sizeof length + madeLength(content));
    std::memcpy(content.data(), &length, sizeof length);
}

TEST_F(ProgramStoreTest, AKeptProgramThatIsNotWholeOrNotOfThisDriverIsLinkedFromItsSourcesAndKeptAnew) {
    const std::string path = folder.path("programs/red");
    const struct {
        const char* what;
        void (*spoil)(std::string& content);
    } cases[] = {
        {"cut short", [](std::string& content) { content.resize(content.size() / 2); }},
        {"of one byte of the driver's changed", [](std::string& content) { content[content.size() - 9] ^= 0x5a; }},
        // The name of the driver comes first among what it was made of, after the length of that.
        {"of another driver", [](std::string& content) { content[4] ^= 0x20; }},
        {"of a format that the driver does not know",
         [](std::string& content) { content[4 + madeLength(content)] ^= 0x7f; }},
        {"ending after its format", [](std::string& content) { content.resize(8 + madeLength(content)); }},
        // What it was made of matches as far as the file goes.
        {"of a length past its end", [](std::string& content) { endAfterMadeOf(content, 0xffffffff); }},
        {"of a length eight bytes past its end",
         [](std::string& content) { endAfterMadeOf(content, madeLength(content) + 8); }},
        {"empty", [](std::string& content) { content.clear(); }},
        {"larger than a program can be", [](std::string& content) { content.resize(5 << 20, 'x'); }},
    };
    for (const auto& spoilt : cases) {
        keepRed(store());
        std::string content = folder.read("programs/red");
        spoilt.spoil(content);
        folder.write("programs/red", content);
        EXPECT_FALSE(loads(store())) << spoilt.what;
        // A refusal leaves no error for the renderer's own checks.
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << spoilt.what;

        const Renderer::Program linked = Renderer::link(red, store(), "red");
        GLint status = GL_FALSE;
        glGetProgramiv(linked.handle, GL_LINK_STATUS, &status);
        EXPECT_EQ(status, GL_TRUE) << spoilt.what;
        glDeleteProgram(linked.handle);
        files::waitForWrites();
        EXPECT_NE(folder.read("programs/red"), content) << spoilt.what;
    }
}

TEST_F(ProgramStoreTest, WhatAKillLeftHalfWrittenIsRemovedWhenTheStoreOpens) {
    folder.write("programs/red.new.abcd1234", "half a program");
    folder.write("programs/red.kept", "not ours to remove");
    const ProgramStore programs = store();
    EXPECT_FALSE(std::filesystem::exists(folder.path("programs/red.new.abcd1234")));
    EXPECT_TRUE(std::filesystem::exists(folder.path("programs/red.kept")));
}

TEST_F(ProgramStoreTest, AFolderInAProgramsPlaceIsLeftAlone) {
    std::filesystem::create_directories(folder.path("programs/red"));
    EXPECT_FALSE(loads(store()));
    EXPECT_TRUE(std::filesystem::is_directory(folder.path("programs/red")));
}

}  // namespace
}  // namespace engine
