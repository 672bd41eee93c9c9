// Runs the app in a window.

#include <SDL_video.h>

#include <cstdio>
#include <cstdlib>

#include "platform/desktop/Phone.h"
#include "platform/engine/Stage.h"
#include "platform/engine/Window.h"

namespace {

using engine::Stage;
using engine::Window;

constexpr auto deviceClass = "com/adapter/DesktopDevice";

void quit(JNIEnv*, jclass) {
    Stage::get().window()->close();
}

void keepScreenOn(JNIEnv*, jclass, jboolean on) {
    on ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '-') {
        std::fputs("Usage: vantor FOLDER\nFOLDER holds the app's files. ./run sets everything up.\n", stderr);
        return EXIT_FAILURE;
    }
    desktop::Phone phone(desktop::Phone::Mode::interactive);
    if (!phone.launch(argv[1])) return EXIT_FAILURE;
    phone.provide(deviceClass, "quit", "()V", reinterpret_cast<void*>(quit));
    phone.provide(deviceClass, "keepScreenOn", "(Z)V", reinterpret_cast<void*>(keepScreenOn));

    Window& window = *Stage::get().window();
    if (!window.open()) return EXIT_FAILURE;
    window.run([&](Window::Key key) { key == Window::Key::back ? phone.pressBackKey() : window.turn(); });

    // As on a phone, the app goes to the background and the process just ends. The VM would wait for open dialogs.
    Stage::get().enterBackground();
    std::fflush(nullptr);
    std::quick_exit(EXIT_SUCCESS);
}
