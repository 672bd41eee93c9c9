/*
 * Builds actions as recipes: each run reads the node when it starts, then moves it on by the
 * seconds of a frame. Timed actions go through `overTime`, which turns seconds into an eased
 * share, while sequences and repeats go through `chain`, which runs other actions in turn. A step
 * returns nothing while it needs more time, and otherwise the seconds left over, which `chain`
 * feeds to the next action so that a sequence keeps to its total length.
 */
#include "platform/engine/Action.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/Progress.h"
#include "platform/engine/Timeline.h"

namespace engine {

Action::Step Action::start(Run& run) const {
    // The step of an empty action gives back all its seconds, so a chain passes it within the same
    // frame.
    if (start_) return start_(run);
    return [](double seconds) { return seconds; };
}

namespace ease {

float linear(float t) {
    return t;
}

float exponentialOut(float t) {
    // Reaches about 0.999 at t = 1; `overTime` closes the gap by ending with an exact 1.
    return 1 - std::exp2(-10 * t);
}

float sineOut(float t) {
    return std::sin(t * std::numbers::pi_v<float> / 2);
}

}  // namespace ease

namespace action {
namespace {

using Apply = std::function<void(float share)>;

/// `begin` sees the node as it is when the action starts, and returns what to do with it each frame.
Action overTime(float duration, Ease ease, std::function<Apply(Node&)> begin) {
    return Action([=](Action::Run& run) -> Action::Step {
        return [=, apply = begin(run.node), elapsed = 0.0](double seconds) mutable -> std::optional<double> {
            elapsed += seconds;
            // Within the tolerance of the end counts as complete, so that rounding in the sum does
            // not cost another frame. With a duration of 0.5 and two steps of 0.3, the second
            // applies 1 and gives back 0.1.
            if (elapsed + timeTolerance < duration) {
                apply(ease(static_cast<float>(elapsed / duration)));
                return {};
            }
            apply(1);
            return std::max(0.0, elapsed - duration);
        };
    });
}

/// Runs `nth(0)`, `nth(1)` and so on, `count` of them or without end.
Action chain(std::optional<std::size_t> count, std::function<const Action&(std::size_t)> nth, bool endless) {
    const auto start = [=](Action::Run& run) -> Action::Step {
        return
            [=, &run, index = std::size_t(0), step = Action::Step()](double seconds) mutable -> std::optional<double> {
                // An empty count never equals the index. A stop is seen between actions, so one
                // that stops its own run keeps the next from starting.
                while (index != count && !run.stopped) {
                    const bool fresh = !step;
                    if (fresh) step = nth(index).start(run);
                    const std::optional<double> rest = step(seconds);
                    if (!rest) return {};
                    step = {};
                    ++index;
                    // An endless run of something instant would never give the frame back.
                    if (!count && fresh && *rest >= seconds) return {};
                    seconds = *rest;
                }
                return seconds;
            };
    };
    return Action(start, endless);
}

Apply movingBy(Node& node, Vec2 delta) {
    // With a delta of 10 from 0, half way sets 5; if another move then puts the node at 8, the
    // origin becomes 3 and this move ends at 13.
    return [&node, delta, origin = node.position(), last = node.position()](float share) mutable {
        origin += node.position() - last;  // What others have moved it since.
        last = origin + delta * share;
        node.setPosition(last);
    };
}

}  // namespace

Action tween(float seconds, std::function<void(float)> apply, Ease ease) {
    return overTime(seconds, ease, [apply](Node&) { return apply; });
}

Action delay(float seconds) {
    return tween(seconds, [](float) {});
}

Action call(std::function<void()> function) {
    if (!function) return {};
    return tween(0, [function](float) { function(); });
}

Action removeSelf() {
    return overTime(0, ease::linear, [](Node& node) { return [&node](float) { node.removeFromParent(); }; });
}

Action sequence(std::vector<Action> actions) {
    const bool endless = std::ranges::any_of(actions, &Action::isEndless);
    // The explicit reference type matters: without it the lambda would return a copy, and `chain`
    // would be given a reference to a dead temporary.
    return chain(
        actions.size(), [actions](std::size_t index) -> const Action& { return actions[index]; }, endless);
}

Action repeat(Action action, int times) {
    return chain(
        std::max(times, 0), [action](std::size_t) -> const Action& { return action; }, action.isEndless());
}

Action repeatForever(Action action) {
    return chain(
        {}, [action](std::size_t) -> const Action& { return action; }, true);
}

Action moveBy(float seconds, Vec2 delta, Ease ease) {
    return overTime(seconds, ease, [delta](Node& node) { return movingBy(node, delta); });
}

Action moveTo(float seconds, Vec2 position, Ease ease) {
    return overTime(seconds, ease, [position](Node& node) {
        return [&node, position, from = node.position()](float share) {
            node.setPosition({std::lerp(from.x, position.x, share), std::lerp(from.y, position.y, share)});
        };
    });
}

Action scaleTo(float seconds, float scale, Ease ease) {
    return overTime(seconds, ease, [scale](Node& node) {
        return [&node, scale, x = node.scale(), y = node.scaleY()](float share) {
            node.setScale(std::lerp(x, scale, share), std::lerp(y, scale, share));
        };
    });
}

Action rotateBy(float seconds, float degrees, Ease ease) {
    return overTime(seconds, ease, [degrees](Node& node) {
        // The remainder keeps the angle from growing over many turns, which would cost float
        // precision: 725 starts again from 5.
        return [&node, degrees, from = std::fmod(node.rotation(), 360.0f)](float share) {
            node.setRotation(from + degrees * share);
        };
    });
}

Action fadeTo(float seconds, int opacity) {
    return overTime(seconds, ease::linear, [opacity](Node& node) {
        return [&node, opacity, from = node.opacity()](float share) {
            node.setOpacity(from + static_cast<int>(std::lround((opacity - from) * share)));
        };
    });
}

Action fadeIn(float seconds) {
    return fadeTo(seconds, 255);
}

Action fadeOut(float seconds) {
    return fadeTo(seconds, 0);
}

Action progress(float seconds, float fromPercent, float toPercent) {
    return overTime(seconds, ease::linear, [=](Node& node) {
        return [=, progress = dynamic_cast<Progress*>(&node)](float share) {
            if (progress) progress->setPercent(std::lerp(fromPercent, toPercent, share));
        };
    });
}

Action frames(std::vector<std::string> pictures, float secondsPerFrame, bool restore) {
    return overTime(secondsPerFrame * pictures.size(), ease::linear, [=](Node& node) -> Apply {
        auto* sprite = dynamic_cast<Sprite*>(&node);
        if (!sprite || pictures.empty()) return [](float) {};
        return [=, own = sprite->texture()](float share) {
            if (share == 1 && restore) return sprite->setTexture(own);
            // With four pictures, a share of 0.5 gives index 2; a share of 1 gives 4, which is cut
            // to the last index, 3.
            const auto index = static_cast<std::size_t>(share * pictures.size());
            sprite->setPicture(pictures[std::min(index, pictures.size() - 1)]);
        };
    });
}

}  // namespace action
}  // namespace engine
