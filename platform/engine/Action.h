#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Geometry.h"

namespace engine {

class Node;

/// A recipe for changing a node over time. It is a value: `Node::run` may start the same one often, on any node.
/// An empty action does nothing and takes no time.
class Action {
public:
    /// One run of an action.
    struct Run {
        Node& node;
        bool stopped = false;
    };
    /// Moves the run on by so many seconds. Once it is complete, gives back the seconds it did not need.
    using Step = std::function<std::optional<double>(double seconds)>;
    using Start = std::function<Step(Run&)>;

    Action() = default;
    explicit Action(Start start, bool endless = false) : start_(std::move(start)), endless_(endless) {}

    explicit operator bool() const { return static_cast<bool>(start_); }
    bool isEndless() const { return endless_; }
    Step start(Run& run) const;

private:
    Start start_;
    bool endless_ = false;
};

/// Maps the share of the time that has passed to the share of the way.
using Ease = float (*)(float);

namespace ease {
float linear(float t);
float exponentialOut(float t);
float sineOut(float t);
}  // namespace ease

/// Times are seconds; angles are degrees, clockwise.
namespace action {

Action delay(float seconds);
Action call(std::function<void()> function);
Action removeSelf();
Action sequence(std::vector<Action> actions);
Action repeat(Action action, int times);
Action repeatForever(Action action);

/// Concurrent moves add up.
Action moveBy(float seconds, Vec2 delta, Ease ease = ease::linear);
Action moveTo(float seconds, Vec2 position, Ease ease = ease::linear);
Action scaleTo(float seconds, float scale, Ease ease = ease::linear);
Action rotateBy(float seconds, float degrees, Ease ease = ease::linear);
Action fadeTo(float seconds, int opacity);
Action fadeIn(float seconds);
Action fadeOut(float seconds);
/// For a node that shows a percentage (see Progress.h).
Action progress(float seconds, float fromPercent, float toPercent);
/// Shows the pictures one after the other on a sprite; with `restore`, its own picture again at the end.
Action frames(std::vector<std::string> pictures, float secondsPerFrame, bool restore);
/// Calls `apply` every frame with the share of the way; the last call has exactly 1.
Action tween(float seconds, std::function<void(float)> apply, Ease ease = ease::linear);

}  // namespace action
}  // namespace engine
