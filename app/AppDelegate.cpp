/*
 * Carries the app's lifecycle to the stage, the store and the logic objects. startApplication
 * installs the screen host and then the delegate, whose didLaunch prepares the Java bridge, the
 * stage and the screens in that order. Entering the background stops the stage before data is
 * saved, and coming back starts it before data is refreshed. The short pair touches the stage
 * alone.
 */
#include "app/AppDelegate.h"

#include "api/ZR.h"
#include "app/JavaMgr.h"
#include "app/LogicMgr.h"
#include "app/Notifications.h"
#include "app/ScreenHost.h"
#include "platform/android/Log.h"
#include "platform/engine/Files.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Stage.h"
#include "platform/engine/Window.h"

using engine::Stage;

namespace {

constexpr engine::Size designSize{750, 1334};
constexpr float frameInterval = 1.0f / 56;

}  // namespace

void startApplication(JavaVM* vm, ScreenHost& screens) {
    android::log(android::Priority::debug, "main", "The library is loaded");
    // didLaunch calls screenHost(), so the host is installed before the delegate.
    installScreenHost(screens);
    engine::Application::install(std::make_unique<AppDelegate>(vm));
}

engine::SurfaceFormat AppDelegate::surfaceFormat() const {
    return {.red = 8, .green = 8, .blue = 8, .alpha = 8, .depth = 24, .stencil = 8};
}

bool AppDelegate::didLaunch() {
    // What a kill left half written; nothing writes there yet.
    engine::files::removeLeftovers(engine::files::writablePath());
    // Set before the message below, which goes out to the Java side.
    ZR::getInstance()->setJavaVM(vm_);
    JavaMgr::sendMessageFromNative(FromNativeAction_appLaunched);

    Stage& stage = Stage::get();
    // A window that already exists is kept.
    if (!stage.window()) stage.setWindow(std::make_unique<engine::Window>(engine::Window::Options{.title = "Vantor"}));
    stage.setFrameInterval(frameInterval);
    stage.setEnableGame(false);
    stage.setDesignSize(designSize);

    LogicMgr::initLanguageType();
    return screenHost().init();
}

void AppDelegate::didPause() {
    logic().setForegroundStatus(false);
}

void AppDelegate::didEnterBackground() {
    Stage::get().stop();
    logic().setAppForegroundState(false);
    // A phone ends a process in the background without a word.
    engine::KeyValueStore::get().flush();
    // Returns to the platform only after pending writes have ended.
    engine::files::waitForWrites();
    logic().taughtClass().waitForWrites();
}

void AppDelegate::willEnterForeground() {
    Stage::get().start();
    LogicMgr::refreshData();
    logic().setAppForegroundState(true);
}

void AppDelegate::didResume() {
    logic().setForegroundStatus(true);
    engine::post(notice::refreshBackgroundUI);
}

void AppDelegate::didEnterShortBackground() {
    Stage::get().stop();
}

void AppDelegate::willEnterShortForeground() {
    Stage::get().start();
}
