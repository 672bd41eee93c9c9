/*
 * Moves the simulated clock and the stage in step, for a given time or until nothing is pending.
 * `pass` does all the advancing; `settle` alternates it with draining the queue and with short
 * real sleeps during transfers. It therefore keeps two deadlines, one for each kind of time.
 */
#include "tools/drive/Time.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "app/LogicMgr.h"
#include "base/net/ZRHttpClient.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Downloader.h"
#include "platform/engine/Stage.h"
#include "platform/engine/Texture.h"

namespace drive {
namespace {

using engine::Stage;
using namespace std::chrono_literals;

constexpr auto realPatience = 90s;
constexpr double simulatedPatience = 120;

bool isTransferring() {
    return zr::autonetwork::ZRHttpClient::getInstance()->pendingCount() > 0 || engine::Downloader::pendingCount() > 0 ||
           engine::textures::decodesAwaited() > 0 || (LogicMgr::HasInstance() && logic().taughtClass().isWriting());
}

}  // namespace

void pass(double seconds, const std::function<void(double)>& onFrame) {
    Stage& stage = Stage::get();
    stage.runQueuedFunctions();
    const double frames = std::ceil(seconds / stage.frameInterval());
    for (double frame = 1; frame <= frames; ++frame) {
        engine::clock::advance(seconds / frames);
        if (onFrame) onFrame(frame / frames);
        stage.step();
    }
}

void passFrame() {
    pass(Stage::get().frameInterval());
}

Problem settle() {
    Stage& stage = Stage::get();
    const auto realDeadline = std::chrono::steady_clock::now() + realPatience;
    const double simulatedDeadline = engine::clock::seconds() + simulatedPatience;
    while (std::chrono::steady_clock::now() < realDeadline) {
        // In this order: a transfer queues its callback before it stops counting.
        const bool transferring = isTransferring();
        if (stage.hasQueuedFunctions()) {
            stage.runQueuedFunctions();
        } else if (transferring) {
            std::this_thread::sleep_for(1ms);
        } else if (!stage.isRunning() || !stage.isAnimating()) {
            // A stage that is not running counts as settled even if animations remain.
            return {};
        } else if (engine::clock::seconds() > simulatedDeadline) {
            return "an animation does not end";
        } else {
            passFrame();
        }
    }
    return "a transfer or the function queue does not end";
}

}  // namespace drive
