#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Geometry.h"

namespace engine {

class Renderer;

/// The phone's screen: a desktop window, or an offscreen surface that the same renderer draws on.
class Window {
public:
    struct Options {
        std::string title;
        /// In pixels. A desktop window keeps this shape and is scaled to fit the display.
        Size screen{750, 1334};
        bool offscreen = false;
        /// Of an offscreen surface, which then has the screen's shape in so many whole pixels for each of the screen's,
        /// as a window fitted to a smaller display has.
        float scale = 1;
    };
    /// Escape, F2, and a reach for the window while it is held: a click on it, or its focus.
    enum class Key { back, turn, held };

    /// Costs nothing: the surface is made by `open`, or when the first frame is drawn.
    explicit Window(Options options);
    ~Window();

    /// Starts SDL's video on this thread, once for the process; it then stays for the life of the process. On the main
    /// thread, before anything else asks SDL for its video, and before other threads start that might meet it half
    /// started. Whether the video started.
    static bool prepare(bool offscreen);
    /// After `prepare`, loads the display's GL library on a thread of its own, for that takes a while; the first window
    /// to open waits for it, and it stays for the life of the process. The loading holds the dynamic loader's lock
    /// for most of its time, so whatever must soon load a library of its own had best start before.
    static void loadGraphicsAside();
    /// Makes the surface if there is none, or none of the format that the app asks for: as the first frame would, but
    /// sooner. A desktop window shows with its first frame. False after a log line that says what is missing.
    bool open();
    const std::string& title() const { return options_.title; }
    Size screenSize() const { return options_.screen; }

    /// Runs the frame loop until `close`. The mouse is the finger, the keyboard serves the focused edit box, and
    /// minimising is going to the background. At rest it sleeps.
    void run(const std::function<void(Key)>& onKey);
    /// From any thread.
    void close();
    /// Lays the window on its left side, as one turns a phone, or stands it up again.
    void turn();
    /// From any thread. While held, as by a dialog of the platform that lies over the screen, the window takes no
    /// touch, no text and no F2; Escape stays the back key, for the dialog's own. A touch under way when the hold
    /// begins is cancelled.
    void hold(bool held);
    /// Where the screen shows on the display, in the display's coordinates with y down, upright or turned. Empty while
    /// there is no window. From any thread.
    static Rect shownOnDisplay();
    /// Where the whole window is on the display, with any margin beside the screen, as `shownOnDisplay`.
    static Rect onDisplay();

private:
    friend class Stage;
    struct Surface;

    /// Ends the sleep of `run`; from any thread.
    static void wake();
    /// Null without a surface.
    Renderer* beginFrame(Size visible);
    void present();

    Options options_;
    std::unique_ptr<Surface> surface_;
    std::atomic<bool> held_ = false;
};

}  // namespace engine
