#pragma once

#include <jni.h>

#include "platform/engine/Application.h"

/// Sets the view and the central objects up at launch, and tells them when the app comes and goes. The app itself
/// begins only when the Java side answers the launch message.
class AppDelegate final : public engine::Application {
public:
    explicit AppDelegate(JavaVM* vm) : vm_(vm) {}

    engine::SurfaceFormat surfaceFormat() const override;
    bool didLaunch() override;

    void didPause() override;
    void didEnterBackground() override;
    void willEnterForeground() override;
    void didResume() override;

    void didEnterShortBackground() override;
    void willEnterShortForeground() override;

private:
    JavaVM* vm_;
};

class ScreenHost;

/// Installs the delegate and hands the core its screen manager, which lies above it. Runs when the Java side loads the
/// library.
void startApplication(JavaVM* vm, ScreenHost& screens);
