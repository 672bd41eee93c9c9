/*
 * Runs the actions and timers of nodes, each timeline on a clock that counts only while it is
 * resumed. Timelines enter themselves in one shared list, which the static functions walk to
 * advance what is due and to tell how long nothing will be. Stopping marks an entry as well as
 * removing it, because a pass works on copies of the vectors.
 */
#include "platform/engine/Timeline.h"

#include <algorithm>

#include "platform/engine/Stage.h"

namespace engine {

struct Timeline::RunningAction {
    Action action;
    int tag;
    double lastTime;
    Action::Run run;
    Action::Step step;
};

struct Timeline::Timer {
    std::string key;
    float interval;
    Node::TimerCallback callback;
    // Calls still to come after the next one: with 2 the callback runs three times. Below zero it
    // never counts down, so the timer repeats until unscheduled.
    int repeatsLeft;
    double lastTime;
    double dueTime;
    bool stopped = false;
};

Timeline::Timeline(Node& node) : node_(node), registration_(all().insert(all().end(), this)) {
    if (node.isInScene()) resume();
}

Timeline::~Timeline() {
    all().erase(registration_);
}

std::list<Timeline*>& Timeline::all() {
    // Never freed, so that a timeline destroyed during static teardown still finds the list.
    static auto* timelines = new std::list<Timeline*>;
    return *timelines;
}

double Timeline::now() const {
    return ownTime_ + (resumedAt_ ? Stage::get().time() - *resumedAt_ : 0);
}

void Timeline::resume() {
    if (!resumedAt_) resumedAt_ = Stage::get().time();
}

void Timeline::pause() {
    // Must come before the reset: with 2 seconds kept, resumed at 10 and paused at 13, this stores
    // 5.
    ownTime_ = now();
    resumedAt_.reset();
}

void Timeline::run(const Action& action, int tag) {
    actions_.push_back(std::make_shared<RunningAction>(RunningAction{action, tag, now(), {node_}, {}}));
}

bool Timeline::isRunning(int tag) const {
    return std::ranges::any_of(actions_, [tag](const auto& running) { return running->tag == tag; });
}

void Timeline::stopActions(std::optional<int> tag) {
    // The mark reaches a pass under way, whose copy still holds what is erased here.
    for (const auto& running : actions_) running->run.stopped |= !tag || running->tag == tag;
    std::erase_if(actions_, [](const auto& running) { return running->run.stopped; });
}

void Timeline::schedule(const std::string& key, float interval, Node::TimerCallback callback, int repeats,
                        float delay) {
    unschedule(key);
    timers_.push_back(
        std::make_shared<Timer>(Timer{key, interval, std::move(callback), repeats, now(), now() + delay}));
}

bool Timeline::isScheduled(const std::string& key) const {
    return std::ranges::any_of(timers_, [&key](const auto& timer) { return timer->key == key; });
}

void Timeline::unschedule(std::optional<std::string> key) {
    for (const auto& timer : timers_) timer->stopped |= !key || timer->key == key;
    std::erase_if(timers_, [](const auto& timer) { return timer->stopped; });
}

void Timeline::advanceActions() {
    // The copy keeps entries alive and the loop valid while a step adds or removes others; added
    // ones wait for the next pass.
    for (const auto& running : std::vector(actions_)) {
        if (running->run.stopped || !resumedAt_) continue;
        if (!running->step) running->step = running->action.start(running->run);
        const double time = now();
        if (running->step(time - std::exchange(running->lastTime, time))) std::erase(actions_, running);
    }
}

void Timeline::advanceTimers() {
    for (const auto& timer : std::vector(timers_)) {
        const double time = now();
        if (timer->stopped || !resumedAt_ || time + timeTolerance < timer->dueTime) continue;
        // Counted from when it was due, so that late frames do not slow a clock that ticks by it.
        timer->dueTime += timer->interval;
        // Removed before its last call, so isScheduled is already false inside the callback.
        if (timer->repeatsLeft == 0) std::erase(timers_, timer);
        if (timer->repeatsLeft > 0) --timer->repeatsLeft;
        // Passes the time since the previous call, not the interval. A late timer runs once a
        // pass: due at 1.0 with an interval of 0.1, at 1.25 it runs and is next due at 1.1.
        timer->callback(static_cast<float>(time - std::exchange(timer->lastTime, time)));
    }
}

void Timeline::advanceAll() {
    // Gathered first, since callbacks may create or destroy timelines and so change the list; the
    // references keep the nodes alive until the pass ends.
    std::vector<std::pair<RefPtr<Node>, Timeline*>> busy;
    for (Timeline* timeline : all()) {
        const bool idle = timeline->actions_.empty() && timeline->timers_.empty();
        if (timeline->resumedAt_ && !idle) busy.emplace_back(&timeline->node_, timeline);
    }
    for (const auto& [node, timeline] : busy) {
        if (!Stage::get().isRunning()) return;
        timeline->advanceActions();
        timeline->advanceTimers();
    }
}

bool Timeline::anyAnimating() {
    const auto willEnd = [](const auto& running) { return !running->action.isEndless(); };
    const auto everyFrame = [](const auto& timer) { return timer->interval <= 0; };
    return std::ranges::any_of(all(), [&](const Timeline* timeline) {
        return timeline->resumedAt_ &&
               (std::ranges::any_of(timeline->actions_, willEnd) || std::ranges::any_of(timeline->timers_, everyFrame));
    });
}

std::optional<double> Timeline::idleSeconds() {
    std::optional<double> shortest;
    for (const Timeline* timeline : all()) {
        if (!timeline->resumedAt_) continue;
        // An action steps every frame, so there is nothing to wait for.
        if (!timeline->actions_.empty()) return 0;
        for (const auto& timer : timeline->timers_) {
            const double wait = std::max(0.0, timer->dueTime - timeline->now());
            shortest = std::min(wait, shortest.value_or(wait));
        }
    }
    return shortest;
}

int Timeline::timerCount() {
    std::size_t count = 0;
    for (const Timeline* timeline : all()) count += timeline->timers_.size();
    return static_cast<int>(count);
}

}  // namespace engine
