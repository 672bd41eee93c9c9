#pragma once

#include <list>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Node.h"

namespace engine {

/// Frames that add up to a duration may fall short of it by this many seconds.
inline constexpr double timeTolerance = 1e-5;

/// The actions and timers of one node, on a time of its own that stands still while the node is outside the scene.
class Timeline {
public:
    explicit Timeline(Node& node);
    ~Timeline();

    void resume();
    void pause();

    void run(const Action& action, int tag);
    bool isRunning(int tag) const;
    /// Those with the tag, or all.
    void stopActions(std::optional<int> tag = {});

    void schedule(const std::string& key, float interval, Node::TimerCallback callback, int repeats, float delay);
    bool isScheduled(const std::string& key) const;
    /// The one with the key, or all.
    void unschedule(std::optional<std::string> key = {});

    /// Brings every node of the scene up to the stage's time.
    static void advanceAll();
    static bool anyAnimating();
    static std::optional<double> idleSeconds();
    static int timerCount();

private:
    struct RunningAction;
    struct Timer;

    static std::list<Timeline*>& all();
    double now() const;
    void advanceActions();
    void advanceTimers();

    Node& node_;
    std::list<Timeline*>::iterator registration_;
    double ownTime_ = 0;
    std::optional<double> resumedAt_;
    std::vector<std::shared_ptr<RunningAction>> actions_;
    std::vector<std::shared_ptr<Timer>> timers_;
};

}  // namespace engine
