// The least that a launch can cost: a JVM, a GL context and one cleared frame. Prints when the VM had started, when
// the context was made and when the frame was drawn, in milliseconds on the steady clock.

#include <GLES2/gl2.h>
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/desktop/Jvm.h"
#include "tools/bench/Measured.h"

namespace {

double onTheClock(std::chrono::steady_clock::time_point time) {
    return std::chrono::duration<double, std::milli>(time.time_since_epoch()).count();
}

}  // namespace

int main() {
    bench::measureAhead();
    const desktop::Jvm jvm;
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_Init(SDL_INIT_VIDEO);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    if (!jvm.vm() || !SDL_GL_CreateContext(SDL_CreateWindow("", 0, 0, 750, 1334, SDL_WINDOW_OPENGL)))
        return EXIT_FAILURE;
    const double context = onTheClock(std::chrono::steady_clock::now());
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    std::printf(R"({"vm":%f,"context":%f,"first frame":%f})"
                "\n",
                onTheClock(jvm.startedAt()), context, onTheClock(std::chrono::steady_clock::now()));
    std::fflush(stdout);
    std::quick_exit(EXIT_SUCCESS);
}
