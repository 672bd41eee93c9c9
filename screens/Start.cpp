// The start of the library: the one place that sees every layer, and joins the screens to the core below them.

#include <jni.h>

#include <string>

#include "app/AppDelegate.h"
#include "platform/engine/Application.h"
#include "platform/engine/Boundary.h"
#include "platform/engine/Texture.h"
#include "screens/Screens.h"

namespace {

/// The pictures of the screens that a start shows first: the sign-in screen, or the loading of the shop that a start
/// signed in shows, and a sign-in next. Read while the VM starts, the large ones on the pool, so that the first frame
/// finds them decoded.
void readFirstPictures() {
    for (const char* picture :
         {"login_bg.png", "loading_shop.png", "login_input_bg.png", "login_button.png", "warning_icon.png",
          "btn_empty.png", "tips_bg.png", "tips_progress.png", "no_data_tips.png"}) {
        engine::textures::load(std::string("common/") + picture);
    }
}

[[maybe_unused]] const bool early = (engine::Application::setEarlyWork(readFirstPictures), true);

}  // namespace

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    return engine::atBoundary("The library cannot start", jint{JNI_ERR}, [vm] {
        layers().setScreenFinder(findScreenFactory);
        startApplication(vm, layers());
        return jint{JNI_VERSION_1_6};
    });
}
