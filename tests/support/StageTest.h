/*
 * Lets a test drive the process's one stage by hand. `wait` moves the simulated clock and steps
 * the stage frame by frame, and the touch helpers send touches and step it too, so nothing depends
 * on real time. The stage outlives each test, while the scene is new for each.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Stage.h"
#include "platform/engine/Window.h"

/// A running stage with an empty scene, on the simulated clock, that draws offscreen when asked for a picture.
class StageTest : public testing::Test {
protected:
    static constexpr double frameSeconds = 1.0 / 50;

    StageTest() {
        engine::clock::simulate();
        engine::files::setAssetRoot(VANTOR_ASSETS);
        engine::files::setSearchPaths({"common/", "language/zh/"});
        // The window stays with the stage, so only a test that finds none makes one.
        if (!stage.window())
            stage.setWindow(std::make_unique<engine::Window>(engine::Window::Options{.offscreen = true}));
        stage.start();
        stage.setScene(scene);
    }

    ~StageTest() override {
        stage.setScene(nullptr);
        stage.step();
    }

    // Rounds to whole frames: `wait(1)` steps 50 of them, `wait(0.005)` none, as 0.25 rounds to 0.
    void wait(double seconds) {
        for (long frames = std::lround(seconds / frameSeconds); frames > 0; --frames) {
            engine::clock::advance(frameSeconds);
            stage.step();
        }
    }

    // The clock stands still, so the touch begins and ends at the same moment.
    void tap(engine::Vec2 point) {
        stage.touchBegan(point);
        stage.touchEnded(point);
        stage.step();
    }

    // Steps first, so that the point is taken from where the node stands after that frame.
    void tap(const engine::Node* node) {
        stage.step();
        tap(node->pointToScene(node->center()));
    }

    /// Leaves the finger down.
    void pull(engine::Vec2 from, engine::Vec2 to, double seconds = 1) {
        // One second gives 50 moves, each after a frame, the last at `to`. No frame follows that
        // last move; `drag` steps once the finger is up.
        stage.touchBegan(from);
        const long frames = std::lround(seconds / frameSeconds);
        for (long frame = 1; frame <= frames; ++frame) {
            wait(frameSeconds);
            stage.touchMoved(from + (to - from) * frame / frames);
        }
    }

    void drag(engine::Vec2 from, engine::Vec2 to, double seconds = 1) {
        pull(from, to, seconds);
        stage.touchEnded(to);
        stage.step();
    }

    engine::Stage& stage = engine::Stage::get();
    engine::Node* scene = engine::Node::create();
};
