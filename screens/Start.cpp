// The start of the library: the one place that sees every layer, and joins the screens to the core below them.

#include <jni.h>

#include "app/AppDelegate.h"
#include "screens/Screens.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    layers().setScreenFinder(findScreenFactory);
    startApplication(vm, layers());
    return JNI_VERSION_1_6;
}
