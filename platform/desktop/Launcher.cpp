// Runs the app in a window.

#include <SDL_video.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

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

/// Called on a Java thread, while SDL's video belongs to the main thread.
void keepScreenOn(JNIEnv*, jclass, jboolean on) {
    Stage::get().post([keep = on != JNI_FALSE] { keep ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver(); });
}

/// While a dialog of the Java part is asked for or open, it holds the window: Swing's modality does not reach it.
void holdWindow(JNIEnv*, jclass, jboolean held) {
    Stage::get().window()->hold(held != JNI_FALSE);
}

/// Left, top, width and height of the app's screen, so that the dialogs can cover it as a phone's pickers do; then
/// those of the whole window, which their dimmer covers.
jintArray screenOnDisplay(JNIEnv* env, jclass) {
    jint place[8];
    jint* next = place;
    for (const engine::Rect& rect : {Window::shownOnDisplay(), Window::onDisplay()}) {
        for (const float value : {rect.x, rect.y, rect.width, rect.height}) *next++ = jint(std::lround(value));
    }
    jintArray array = env->NewIntArray(8);
    if (array) env->SetIntArrayRegion(array, 0, 8, place);
    return array;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '-') {
        std::fputs("Usage: vantor FOLDER\nFOLDER holds the app's files. ./run sets everything up.\n", stderr);
        return EXIT_FAILURE;
    }
    desktop::Phone phone(desktop::Phone::Mode::interactive);
    Stage::get().setWindow(std::make_unique<Window>(Window::Options{.title = "Vantor"}));
    phone.provide(deviceClass, "quit", "()V", reinterpret_cast<void*>(quit));
    phone.provide(deviceClass, "keepScreenOn", "(Z)V", reinterpret_cast<void*>(keepScreenOn));
    phone.provide(deviceClass, "holdWindow", "(Z)V", reinterpret_cast<void*>(holdWindow));
    phone.provide("com/adapter/Look", "screenOnDisplay", "()[I", reinterpret_cast<void*>(screenOnDisplay));
    if (!phone.launch(argv[1])) return EXIT_FAILURE;

    Window& window = *Stage::get().window();
    if (!window.open()) return EXIT_FAILURE;
    window.run([&](Window::Key key) {
        switch (key) {
            case Window::Key::back: return phone.pressBackKey();
            case Window::Key::turn: return window.turn();
            case Window::Key::held: return phone.bringDialogsForward();
        }
    });

    // As on a phone, the app goes to the background and the process just ends. The VM would wait for open dialogs.
    Stage::get().enterBackground();
    std::fflush(nullptr);
    std::quick_exit(EXIT_SUCCESS);
}
