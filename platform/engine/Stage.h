#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/Texture.h"

namespace engine {

class Window;

/// The engine's centre: the one scene, its window, the frame loop, the finger and the main thread's function queue.
/// Everything but `post` and `hasQueuedFunctions` belongs to the main thread.
class Stage {
public:
    /// Never destroyed, so that another thread may post while the process ends.
    static Stage& get();

    // Window and scene

    Window* window() const { return window_.get(); }
    void setWindow(std::unique_ptr<Window> window);
    /// The design's width is always visible whole; the visible height follows the shape of the window's screen.
    void setDesignSize(Size size) { designSize_ = size; }
    Size visibleSize() const;
    Rect visibleRect() const { return {{}, visibleSize()}; }
    Node* scene() const { return scene_; }
    /// Gives the scene the visible size and lets it enter at once; the one before leaves. Null is allowed.
    void setScene(Node* scene);

    // Lifecycle, for the platform: each runs the application's hooks.

    bool launch();
    void enterBackground();
    void enterForeground();

    // Frame loop

    /// While it is stopped there are no timers, actions, drawing or new touches, but the function queue drains.
    /// Stops and starts are not counted.
    void stop();
    void start();
    bool isRunning() const { return !stoppedAt_; }
    float frameInterval() const { return frameInterval_; }
    void setFrameInterval(float seconds) { frameInterval_ = seconds; }
    /// Whether something scrolls or is about to, for a platform that saves power in between.
    bool isGameEnabled() const { return gameEnabled_; }
    void setEnableGame(bool enabled) { gameEnabled_ = enabled; }
    /// The clock's seconds, without the time for which the loop was stopped.
    double time() const;

    /// One frame without its drawing: queued functions, actions and timers up to the clock, layout, the release pool.
    void step();
    /// Draws and presents a frame when something has changed; says whether it did.
    bool drawIfNeeded();
    /// Draws and presents a frame even while the loop is stopped, for a window that has lost its content.
    bool repaint();
    /// Draws the scene and reads it back; nothing, and a log line, without a drawing surface.
    std::optional<Image> capture();
    void requestDraw() { needsDraw_ = true; }
    int framesDrawn() const { return framesDrawn_; }
    /// Whether an action that will end, or a timer that runs every frame, is under way.
    bool isAnimating() const;
    /// How long nothing needs a step; nothing when only input or a queued function can change that. The end of a
    /// picture's pause after a decoding that failed for want of memory needs one, which draws it again.
    std::optional<double> idleSeconds() const;
    int timerCount() const;

    // Function queue

    /// From any thread. The function runs in a later step, after those posted before it.
    void post(std::function<void()> function);
    bool hasQueuedFunctions() const;
    /// Runs those that are queued now, then layout and the release pool, without moving actions or timers.
    void runQueuedFunctions();

    // The finger, in the scene's coordinates

    void touchBegan(Vec2 point);
    void touchMoved(Vec2 point) { continueTouch(TouchPhase::moved, point); }
    void touchEnded(Vec2 point) { continueTouch(TouchPhase::ended, point); }
    void touchCancelled() { continueTouch(TouchPhase::cancelled, touch_.location); }

private:
    friend class Node;

    Stage();
    ~Stage();
    void drainQueue();
    void layOut();
    bool drawScene();
    void continueTouch(TouchPhase phase, Vec2 point);

    std::unique_ptr<Window> window_;
    Size designSize_{750, 1334};
    RefPtr<Node> scene_;
    float frameInterval_ = 1.0f / 60;
    bool gameEnabled_ = false;
    std::optional<double> stoppedAt_;
    double stoppedSeconds_ = 0;
    bool inBackground_ = false;
    bool needsDraw_ = true;
    int framesDrawn_ = 0;
    std::vector<RefPtr<Node>> awaitingLayout_;

    mutable std::mutex queueMutex_;
    std::vector<std::function<void()>> queue_;

    Touch touch_;
    std::vector<RefPtr<Node>> touchReceivers_;
};

}  // namespace engine
