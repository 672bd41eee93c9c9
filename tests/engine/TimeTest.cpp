/*
 * Steps a scene through a given time and checks where its actions and timers stand afterwards:
 * through a stopped loop, through late frames and through a node's leaving the scene. A second is
 * 50 frames here, which the expected counts rely on.
 */
#include <thread>

#include "tests/support/StageTest.h"

namespace engine {
namespace {

class TimeTest : public StageTest {
protected:
    Node* node = scene->addChild(Node::create());
};

TEST_F(TimeTest, TheQueueDrainsInOrderWhileTheLoopIsStoppedAndThePauseIsNotCounted) {
    node->run(action::moveBy(1, {100, 0}));
    wait(0.5);
    stage.stop();
    stage.stop();
    std::string order;
    std::thread([&] {
        stage.post([&] { order += 'a'; });
        stage.post([&] { order += 'b'; });
    }).join();
    EXPECT_EQ(order, "");
    wait(10);
    EXPECT_EQ(order, "ab");

    stage.post([&] { stage.start(); });
    wait(frameSeconds);
    // Half of the 100 points: the 10 seconds for which the loop was stopped do not count for the
    // action.
    EXPECT_NEAR(node->x(), 50, 0.01);
    wait(0.5);
    EXPECT_EQ(node->x(), 100);
}

TEST_F(TimeTest, ConcurrentMovesAddUpAndEasesEndOnTarget) {
    node->run(action::moveBy(0.6f, {-164, 0}, ease::exponentialOut));
    wait(0.2);
    node->run(action::moveBy(0.35f, {164, 10}, ease::exponentialOut), 7);
    EXPECT_TRUE(node->isRunningAction(7));
    wait(0.4);
    EXPECT_NEAR(node->x(), 0, 0.001);
    EXPECT_NEAR(node->y(), 10, 0.001);
    EXPECT_FALSE(node->isRunningAction(7));
    EXPECT_FALSE(stage.isAnimating());
}

TEST_F(TimeTest, RepeatsRunAsOftenAsAskedAndAnInstantOneGivesTheFrameBack) {
    int thrice = 0, endless = 0;
    node->run(action::repeat(action::sequence({action::delay(0.1f), {}, action::call([&] { ++thrice; })}), 3));
    node->run(action::repeatForever(action::call([&] { ++endless; })));
    wait(1);
    EXPECT_EQ(thrice, 3);
    EXPECT_EQ(endless, 50);
    EXPECT_FALSE(stage.isAnimating());
}

TEST_F(TimeTest, TimersCountReplaceAndRemoveThemselves) {
    int counted = 0, replaced = 0, selfRemoved = 0, everyFrame = 0;
    node->schedule("counted", 0.1f, [&](float) { ++replaced; });
    node->schedule(
        "counted", 0.1f, [&](float) { ++counted; }, 2);
    node->schedule("frame", 0, [&](float) { ++everyFrame; });
    node->schedule("self", 0.1f, [&](float) {
        node->unschedule("self");
        ++selfRemoved;
    });
    wait(1);
    // The later "counted" replaces the earlier one, which thus stays at 0. Its last argument, 2,
    // counts the repeats after the first call, hence 3.
    EXPECT_EQ(std::tuple(counted, replaced, selfRemoved, everyFrame), std::tuple(3, 0, 1, 50));
}

TEST_F(TimeTest, ASecondsTimerKeepsTimeThroughLateFrames) {
    int ticks = 0;
    node->schedule("tick", 1, [&](float) { ++ticks; });
    // 30 seconds in frames of 0.3. A timer that started afresh at each late frame would tick at
    // every fourth, 1.2 seconds apart, and give 25.
    for (int frame = 0; frame < 100; ++frame) {
        clock::advance(0.3);
        stage.step();
    }
    EXPECT_EQ(ticks, 30);
}

TEST_F(TimeTest, WhatIsStartedOutsideTheSceneWaitsForIt) {
    const RefPtr<Node> outside = Node::create();
    outside->run(action::moveTo(1, {100, 0}));
    wait(5);
    scene->addChild(outside.get());
    wait(0.5);
    EXPECT_NEAR(outside->x(), 50, 0.01);

    // Leaving the scene ends the action: the further second would otherwise have brought x to 100.
    outside->removeFromParent();
    scene->addChild(outside.get());
    wait(1);
    EXPECT_NEAR(outside->x(), 50, 0.01);
}

}  // namespace
}  // namespace engine
