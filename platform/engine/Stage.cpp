/*
 * Runs the main loop round one scene. A step runs queued functions, moves the timelines, lays out
 * and then releases pooled objects; drawing is separate and happens only on request. A touch is
 * offered to the visible nodes when it begins, and those that claim it receive the rest. The mutex
 * guards only the function queue, through which other threads reach the main one.
 */
#include "platform/engine/Stage.h"

#include <algorithm>

#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Timeline.h"
#include "platform/engine/Window.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/widgets/EditBox.h"

namespace engine {

Stage::Stage() = default;
Stage::~Stage() = default;

Stage& Stage::get() {
    static auto* stage = new Stage;
    return *stage;
}

void Stage::setWindow(std::unique_ptr<Window> window) {
    window_ = std::move(window);
    requestDraw();
}

Size Stage::visibleSize() const {
    if (!window_) return designSize_;
    const Size screen = window_->screenSize();
    // Scales the screen so that its width equals the design's: a screen of 1000 x 2000 with a
    // design width of 750 shows 750 x 1500.
    return {designSize_.width, screen.height * designSize_.width / screen.width};
}

void Stage::setScene(Node* scene) {
    // Cancelled first, so the nodes of the old scene hear of it before they leave.
    touchCancelled();
    // The local reference keeps the old scene alive through `onExit`, when `scene_` already holds
    // the new one.
    if (const RefPtr<Node> before = std::exchange(scene_, scene)) before->onExit();
    requestDraw();
    if (!scene) return;
    // Sized before it enters, so `onEnter` finds the final size.
    scene->setSize(visibleSize());
    scene->onEnter();
}

// Lifecycle

bool Stage::launch() {
    return Application::current() && Application::current()->didLaunch();
}

void Stage::enterBackground() {
    Application* application = Application::current();
    if (!application) return;
    touchCancelled();
    application->didPause();
    application->didEnterBackground();
    inBackground_ = true;
}

void Stage::enterForeground() {
    Application* application = Application::current();
    if (!application) return;
    // Runs only after a matching `enterBackground`, whereas `didResume` runs each time.
    if (std::exchange(inBackground_, false)) application->willEnterForeground();
    application->didResume();
}

// Frame loop

void Stage::stop() {
    // A repeated stop keeps the first moment, so the whole pause is counted.
    if (!stoppedAt_) stoppedAt_ = clock::seconds();
}

void Stage::start() {
    if (stoppedAt_) stoppedSeconds_ += clock::seconds() - *stoppedAt_;
    stoppedAt_.reset();
    requestDraw();
}

double Stage::time() const {
    // Stands still during a stop. Stopped at 10 and started at 15, it reads 10 throughout, and 15
    // when the clock says 20.
    return stoppedAt_.value_or(clock::seconds()) - stoppedSeconds_;
}

void Stage::step() {
    drainQueue();
    Timeline::advanceAll();
    // A picture whose decoding failed for want of memory is decoded again by the first frame after its pause.
    if (textures::pauseEnded()) requestDraw();
    layOut();
    // Last, so that autoreleased objects survive the work above.
    drainReleasePool();
}

void Stage::layOut() {
    // A layout may request those of the nodes that it resizes.
    while (!awaitingLayout_.empty()) {
        // Takes the list away before walking it; requests made meanwhile form the next round.
        for (const auto& node : std::exchange(awaitingLayout_, {})) node->layoutIfNeeded();
    }
}

bool Stage::drawScene() {
    // Changes since the last step may have requested layout again.
    layOut();
    Renderer* renderer = window_ ? window_->beginFrame(visibleSize()) : nullptr;
    if (!renderer) return false;
    if (scene_) scene_->render(*renderer, 1);
    renderer->flush();
    ++framesDrawn_;
    return true;
}

bool Stage::drawIfNeeded() {
    return needsDraw_ && isRunning() && repaint();
}

bool Stage::repaint() {
    // A failed drawing leaves the request standing, so a later call tries again.
    if (!drawScene()) return false;
    needsDraw_ = false;
    window_->present();
    return true;
}

std::optional<Image> Stage::capture() {
    if (!drawScene()) return {};
    // A picture of the whole screen shows the pictures whose decoding the drawing started, as a user soon sees them.
    if (textures::decodesUnderWay() > 0) {
        textures::finishDecodes();
        if (!drawScene()) return {};
    }
    return Renderer::current()->readPixels();
}

bool Stage::isAnimating() const {
    return isRunning() && Timeline::anyAnimating();
}

std::optional<double> Stage::idleSeconds() const {
    // Asked before the running state, because the queue drains even while the loop is stopped.
    if (hasQueuedFunctions()) return 0;
    if (!isRunning()) return {};
    // Each decoding that ends queues a function, but a step then draws what came in.
    if (textures::decodesUnderWay() > 0) return std::min(Timeline::idleSeconds().value_or(1.0), 0.05);
    std::optional<double> idle = needsDraw_ || !awaitingLayout_.empty() ? 0 : Timeline::idleSeconds();
    // The end of a picture's pause wakes a still screen, whose next step draws it.
    if (const std::optional<double> end = textures::nextPauseEnd()) {
        const double wait = std::max(0.0, *end - clock::seconds());
        // The earlier of the two wins: 2 seconds idle and a wait of 0.5 give 0.5. Without another
        // reason to wake, the wait alone counts.
        idle = std::min(wait, idle.value_or(wait));
    }
    return idle;
}

int Stage::timerCount() const {
    return Timeline::timerCount();
}

// Function queue

void Stage::post(std::function<void()> function) {
    {
        const std::lock_guard lock(queueMutex_);
        queue_.push_back(std::move(function));
    }
    // Wakes only after the function is queued, so the woken loop can find it.
    Window::wake();
}

bool Stage::hasQueuedFunctions() const {
    const std::lock_guard lock(queueMutex_);
    return !queue_.empty();
}

void Stage::drainQueue() {
    std::vector<std::function<void()>> functions;
    {
        const std::lock_guard lock(queueMutex_);
        // Swapped out so that functions run without the lock and may post themselves; what they
        // post waits for the next drain.
        functions.swap(queue_);
    }
    for (const auto& function : functions) function();
}

void Stage::runQueuedFunctions() {
    drainQueue();
    layOut();
    drainReleasePool();
}

// The finger

void Stage::touchBegan(Vec2 point) {
    touchCancelled();
    if (!isRunning() || !scene_) return;
    if (EditBox* box = EditBox::focused(); box && !box->isHit(point)) box->endEditing();
    layOut();

    // At the start the current, previous and first locations coincide.
    touch_ = {point, point, point, touch_.serial + 1};
    std::vector<RefPtr<Node>> candidates;
    // Collected with references before any handler runs, as handlers may change the tree.
    scene_->forEachVisible([&](Node& node) { candidates.emplace_back(&node); });
    // Reverse iterators, as clang 14 takes no view of libstdc++ 12.
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        const RefPtr<Node>& node = *it;
        // An earlier handler may have taken this node out of the scene.
        if (!node->isInScene()) continue;
        const Node::TouchClaim claim = node->onTouchBegan(touch_);
        // A claim that does not swallow lets further nodes claim the touch too.
        if (claim != Node::TouchClaim::none) touchReceivers_.push_back(node);
        if (claim == Node::TouchClaim::swallowed) break;
    }
}

void Stage::continueTouch(TouchPhase phase, Vec2 point) {
    touch_ = {point, touch_.location, touch_.startLocation, touch_.serial + 1};
    // A copy, so every receiver sees the same touch even if a handler begins or cancels one.
    const Touch touch = touch_;
    // An end or a cancellation empties the list before the handlers run. If one of them changes
    // the scene, the nested cancellation finds no receivers and nobody is told twice.
    const auto receivers = phase == TouchPhase::moved ? touchReceivers_ : std::exchange(touchReceivers_, {});
    for (const auto& node : receivers) node->onTouchContinued(phase, touch);
}

}  // namespace engine
