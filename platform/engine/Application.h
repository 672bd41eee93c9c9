#pragma once

#include <memory>

namespace engine {

/// The bits that a drawing surface has for each channel. A surface made before an app is installed has the default.
struct SurfaceFormat {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;

    bool operator==(const SurfaceFormat&) const = default;
};

/// The hooks through which the stage drives an app. All run on the main thread.
class Application {
public:
    /// Null until one is installed.
    static Application* current();
    /// Destroys the one before.
    static void install(std::unique_ptr<Application> application);
    /// Work that the app may do before it is installed and launched, while the platform waits for something else (a
    /// phone for its VM): only the places of the files are known then. Set as the app's library loads.
    static void setEarlyWork(void (*work)());
    /// Runs that work, once.
    static void doEarlyWork();

    virtual ~Application() = default;

    /// Asked before each frame; a surface of another format is made anew.
    virtual SurfaceFormat surfaceFormat() const { return {}; }
    virtual bool didLaunch() = 0;

    /// Going away is `didPause`, then `didEnterBackground`; coming back is `willEnterForeground`, then `didResume`.
    virtual void didPause() {}
    virtual void didEnterBackground() {}
    virtual void willEnterForeground() {}
    virtual void didResume() {}

    /// The app calls these itself, around something of the system that covers it for a moment.
    virtual void didEnterShortBackground() {}
    virtual void willEnterShortForeground() {}
};

}  // namespace engine
