/*
 * Runs the screen of a live class, from the countdown through alternating phases of exercise and
 * rest. The phase, the times and the points of the curve are kept in logic(), so they outlast this
 * screen, which draws them again when a notice comes. Its appearance decides whether the class is
 * resumed, goes on or starts with a countdown. Every change of phase passes through enterPhase,
 * and one function decides which overlay shows.
 */
#include "screens/courses/ClassingPop.h"

#include <cmath>

#include "model/DateTime.h"
#include "screens/Screen.h"
#include "screens/courses/ClassRows.h"
#include "screens/courses/DeviceLayer.h"
#include "screens/courses/StartCoursePop.h"
#include "ui/cells/MemberParts.h"

namespace {

constexpr float curveWidth = 8;

}  // namespace

bool ClassingPop::init() {
    if (!BaseLayer::init()) return false;
    enableListener(true);
    logic().liveClassData.clearAllData();
    // No other live screen exists, so this is left over from an earlier run.
    if (logic().getRunningType() == RunningType_shown) logic().setRunningType(RunningType_none);
    layers().showClassButton(false, {}, {});
    logic().visibleStatusBar(false);
    logic().wakeScreen(true);

    // The widgets have to exist before the calls further down, which write to them.
    addBase();
    addPanels();
    addCountdown();
    // Called once by hand, because the notices observed below tell only of later changes.
    receiveConnected();
    refreshTime();
    // The curve and the calories so far, as a class that comes back after a kill or from the class button has them.
    drawCurve();
    calories_.show(format("%.0f", std::trunc(logic().getBurned_calorie())));

    observe(notice::receiveConnectUUID, [this] { receiveConnected(); });
    observe(notice::updateHeartRate, [this](const Payload& bpm) { updateHeartRate(bpm); });
    observe(notice::refreshTime, [this] { refreshTime(); });
    return true;
}

void ClassingPop::restartClassing() {
    // Has to be set before the screen appears, as viewWillAppear reads it to choose the way in.
    resumed_ = true;
    logic().instanceBluetooth();
    countdownOverlay_->setVisible(false);
}

void ClassingPop::viewWillAppear() {
    requestCourseInfo();
    if (resumed_) {
        startExercise();
        logic().connectDevice(logic().getDeviceAddress());
    } else if (logic().getRunningType() != RunningType_none) {
        // The class is already running, for example after it was minimised, so there is no
        // countdown and the phase kept in logic() goes on.
        endCountdown();
    } else {
        logic().setRunningType(RunningType_shown);
        countdownNumber_->run(action::sequence({action::delay(1), action::call([this] { countdown(); })}));
    }
    layers().removePopWithLayer(layers().getLayerWithIndex(StartCoursePop::number), {}, false, 0, false);
}

void ClassingPop::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == "start") {
        switchPhase();
    } else if (name == "close") {
        showOverlay(pauseMenu_);
    } else if (name == "cancel") {
        showOverlay(nullptr);
    } else if (name == backButtonName) {
        // Back closes whichever overlay is open, the rest panel included, and opens the pause menu
        // when there is none.
        showOverlay(overlay_->isVisible() ? nullptr : pauseMenu_);
    } else if (name == "pause") {
        minimise();
    } else if (name == "connect") {
        layers().open<DeviceLayer>();
    } else {
        panelTapped(name);
    }
}

// The phases

void ClassingPop::countdown() {
    // Each call shows one step and, a second later, calls itself again. From 1 the steps are "0"
    // and "GO", and the third call finds -2 and ends the countdown.
    if (--counter_ < -1) return endCountdown();
    countdownNumber_->setText(counter_ >= 0 ? std::to_string(counter_) : "GO");
    countdownNumber_->setScale(0);
    countdownNumber_->run(
        action::sequence({action::scaleTo(0.1f, 1), action::delay(0.9f), action::call([this] { countdown(); })}));
}

void ClassingPop::endCountdown() {
    countdownOverlay_->setVisible(false);
    // A class that has a phase already keeps it and its time; only one without a phase starts the
    // exercise.
    logic().getActionType() == ActionType_none ? startExercise() : showPhase();
}

void ClassingPop::startExercise() {
    enterPhase(ActionType_exercise);
    logic().startCountdown();
}

void ClassingPop::switchPhase() {
    const int phase = logic().getActionType();
    // Before the countdown has ended there is no phase to switch from, so the tap does nothing.
    if (phase == ActionType_none) return;

    // A batch belongs to one phase.
    logic().uploadData();
    enterPhase(phase == ActionType_exercise ? ActionType_rest : ActionType_exercise);
    // The variable still holds the phase just left: leaving the exercise opens the rest panel,
    // leaving the rest closes it.
    showOverlay(phase == ActionType_exercise ? restPanel_ : nullptr);
}

void ClassingPop::enterPhase(ActionType phase) {
    // The time of a phase starts at zero, and showPhase below draws it, so the reset comes first.
    logic().setWaveTime(0);
    logic().setActionType(phase);
    showPhase();
}

void ClassingPop::showPhase() {
    const bool exercising = logic().getActionType() == ActionType_exercise;
    phaseButton_->setPictures(exercising ? "action_pause_btn.png" : "action_play_btn.png");
    refreshTime();
}

void ClassingPop::showOverlay(const Node* content) {
    // A null content matches neither panel and hides everything; otherwise at most one of the two
    // shows.
    overlay_->setVisible(content != nullptr);
    pauseMenu_->setVisible(content == pauseMenu_);
    restPanel_->setVisible(content == restPanel_);
    // Both stay above the rest panel, the way out of the rest and the plan of what comes next; the pause menu takes
    // every tap while it is open.
    phaseButton_->setVisible(content != pauseMenu_);
    listButton_->setVisible(content != pauseMenu_);
}

void ClassingPop::minimise() {
    close();
    logic().visibleStatusBar(true);
    // Tells the next appearance that the class still runs, so that it skips the countdown.
    logic().setRunningType(RunningType_minimised);
    layers().showClassButton(true, logic().liveClassData.students, logic().getCorseTitle());
    layers().refreshTime();
}

// The readings

void ClassingPop::refreshTime() {
    elapsed_->setText(durationText(logic().getAllTime()));
    const auto timeIn = [](ActionType phase) {
        // There is one time for both phases, and it counts for the current one: 42 seconds into a
        // rest, the rest reads "42s" and the exercise "0s".
        return format("%ds", logic().getActionType() == phase ? logic().getWaveTime() : 0);
    };
    phaseTime_.show(timeIn(ActionType_exercise));
    listPhaseTime_.show(timeIn(ActionType_exercise));
    restTime_.show(timeIn(ActionType_rest));
}

void ClassingPop::updateHeartRate(const Payload& bpm) {
    // A notice without a value has to stop here, as it is dereferenced below. Readings before the
    // first phase are dropped too.
    if (!bpm || logic().getActionType() == ActionType_none) return;
    heartRate_.show(*bpm);
    restHeartRate_.show(*bpm);
    // Cut off first, because the format alone would round: 12.7 reads 12, not 13.
    calories_.show(format("%.0f", std::trunc(logic().getBurned_calorie())));

    drawCurve();
}

void ClassingPop::drawCurve() {
    const std::vector<Vec2>& points = logic().getHPointArray();
    // All points are drawn again each time, so the earlier curve has to go first.
    curve_->clear();
    curve_->drawSpline(points, 1, static_cast<int>(points.size()), color::green, curveWidth);
}

void ClassingPop::receiveConnected() {
    rows::showLink(*deviceButton_);
    // The device's name serves as its id. It is set only while connected, so losing the link does
    // not overwrite the last one.
    if (logic().isBluetoothConnected()) logic().setDeviceID(logic().getDeviceName());
}
