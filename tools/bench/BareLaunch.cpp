// The least that a launch can cost: a JVM, a GL context and one cleared frame.

#include <GLES2/gl2.h>
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/desktop/Jvm.h"

int main() {
    const desktop::Jvm jvm;
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_Init(SDL_INIT_VIDEO);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    if (!jvm.vm() || !SDL_GL_CreateContext(SDL_CreateWindow("", 0, 0, 750, 1334, SDL_WINDOW_OPENGL)))
        return EXIT_FAILURE;
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    std::puts("{}");
    std::fflush(stdout);
    std::quick_exit(EXIT_SUCCESS);
}
