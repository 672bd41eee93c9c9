// The start of the library: the one place that sees every layer, and joins the screens to the core below them.

#include <jni.h>

#include "app/AppDelegate.h"
#include "platform/engine/Boundary.h"
#include "screens/Screens.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    return engine::atBoundary("The library cannot start", jint{JNI_ERR}, [vm] {
        layers().setScreenFinder(findScreenFactory);
        startApplication(vm, layers());
        return jint{JNI_VERSION_1_6};
    });
}
