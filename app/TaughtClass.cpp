#include "app/TaughtClass.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <utility>

#include "app/LayerPop.h"
#include "app/LogicMgr.h"
#include "app/Notifications.h"
#include "app/ScreenHost.h"
#include "app/ScreenRoles.h"
#include "app/TaughtClassKeys.h"
#include "base/Numbers.h"
#include "base/StringUtils.h"
#include "model/LiveClass.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Format.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Stage.h"

// The class's state, its clock, its rates and its end; its batches and what the outbox tells are in
// TaughtClassUploads.cpp.

namespace {

using namespace taughtClass;
using Value = TaughtClass::Value;

const char* keyOf(Value value) {
    switch (value) {
        case Value::course: return key::courseID;
        case Value::runningType: return key::runningType;
        case Value::phase: return key::actionType;
        case Value::allTime: return key::allTime;
        case Value::waveTime: return key::waveTime;
        case Value::chartHeight: return key::chartHeight;
        case Value::excellentUpper: return key::excellentUpper;
        case Value::excellentLow: return key::excellentLow;
        case Value::dangerousUpper: return key::dangerousUpper;
        case Value::dangerousLow: return key::dangerousLow;
        case Value::needDevice: return key::needDevice;
        case Value::uploadNumber: return key::uploadNumber;
    }
    return key::courseID;
}

/// What each end does besides ending the class.
struct EndRule {
    bool letsTheStrapGo;
    /// The title, the limits and the other settings of the class, its owner, and the strap that the next start
    /// reconnects.
    bool forgetsTheSettings;
};

EndRule ruleOf(TaughtClass::End how) {
    switch (how) {
        case TaughtClass::End::finished: return {.letsTheStrapGo = true, .forgetsTheSettings = false};
        case TaughtClass::End::signedOut: return {.letsTheStrapGo = false, .forgetsTheSettings = true};
        case TaughtClass::End::left: return {.letsTheStrapGo = true, .forgetsTheSettings = true};
    }
    return {};
}

constexpr int ticksUntilStall = 3;
/// A few frames.
constexpr double tickTolerance = 0.06;
/// The seconds of the class between the clock's writes of the store.
constexpr int keepEvery = 60;

void save(const char* key, int value) {
    store().setInt(key, value);
    store().flush();
}

/// The target zone, from `low` to `up`, fills the chart but for a margin at the bottom and one at the top.
float chartY(float bpm, float low, float up, float height) {
    constexpr float margin = 80;
    if (low <= 0 || up <= 0) return bpm;
    if (bpm <= low) return bpm * (margin / low);
    if (bpm < up) return (bpm - low) * ((height - 2 * margin) / (up - low)) + margin;
    return (height - margin) + (bpm - up) * ((height - margin) / up);
}

int wholeSeconds(double seconds) {
    // Frames that add up to a second may fall short of it by a rounding error.
    return static_cast<int>(std::clamp(std::floor(seconds + 1e-4), 0.0, double{std::numeric_limits<int>::max()}));
}

}  // namespace

TaughtClass::TaughtClass(LogicMgr& logic) : logic_(logic) {}

// ---- Its state

TaughtClass::State TaughtClass::state() const {
    if (!isRunning()) return State::none;
    if (store().getInt(key::classCoach) != 0) return State::kept;
    return ending_ ? State::ending : State::running;
}

bool TaughtClass::isRunning() const {
    return value(Value::course) > 0 && value(Value::phase) != ActionType_none;
}

int TaughtClass::shop() const {
    if (!isRunning() || store().getInt(key::classUser) != logic_.getUserID()) return 0;
    return store().getInt(key::classShop);
}

// ---- Before its start and while it runs

bool TaughtClass::prepare(const StudentClassItem& course) {
    if (isRunning()) return false;
    members_.emplace();
    for (const StudentItem& student : course.course_student_list) members_->push_back(student.student_id);
    if (course.course_student_list.empty()) return false;

    const StudentItem& first = course.course_student_list.front();
    const engine::KeyValueStore::Batch oneWrite;
    setValue(Value::course, course.course_id);
    setTitle(first.student_nickname + " - " + course.course_name);
    setValue(Value::excellentUpper, first.excellent_hr_upper_limit);
    setValue(Value::excellentLow, first.excellent_hr_low_limit);
    setValue(Value::dangerousUpper, first.dangerous_hr_upper_limit);
    setValue(Value::dangerousLow, first.dangerous_hr_low_limit);
    setValue(Value::needDevice, course.need_device);
    return true;
}

const std::vector<int>& TaughtClass::members() const {
    // Before its start the class's members are in memory alone; the store has those of a class that runs.
    if (!members_) members_ = numberList::read(store().getString(key::members)).value_or(std::vector<int>());
    return *members_;
}

void TaughtClass::setMembers(const std::vector<StudentItem>& students) {
    std::vector<int> ids;
    for (const StudentItem& student : students) ids.push_back(student.student_id);
    // The rates so far are those of the members of before; rates of a class that knew none take the first it learns.
    if (isRunning() && !members().empty() && members() != ids) fileBuffer();
    members_ = std::move(ids);
    if (isRunning()) keepMembers();
}

int TaughtClass::onlyMember() const {
    return members().size() == 1 ? members().front() : 0;
}

void TaughtClass::begin() {
    // From here on a restart reopens the class, and must not find the stamp of an earlier one.
    stampClock(logic_.getSystemTimeStamp());
    filedByThisClass_.clear();
    std::random_device random;
    store().setInt(key::classMark, std::uniform_int_distribution<std::int64_t>(1)(random));
    // Every batch of this class belongs to the session that it starts in, and to no other, and to its members.
    const UploadOwner owner = sessionOwner();
    store().setInt(key::classUser, owner.user);
    store().setInt(key::classShop, owner.shop);
    keepMembers();
}

int TaughtClass::value(Value value) const {
    return store().getInt(keyOf(value));
}

void TaughtClass::setValue(Value value, int number) {
    const engine::KeyValueStore::Batch oneWrite;
    if (value == Value::phase && number != this->value(Value::phase)) {
        // A batch belongs to one phase: the rates so far are the phase's of before.
        if (isRunning()) fileBuffer();
        if (number != ActionType_none && this->value(Value::phase) == ActionType_none) begin();
    }
    save(keyOf(value), number);
}

std::string TaughtClass::title() const {
    return store().getString(key::corseTitle);
}

void TaughtClass::setTitle(const std::string& title) {
    store().setString(key::corseTitle, title);
    store().flush();
}

float TaughtClass::calories() const {
    return static_cast<float>(store().getDouble(key::burnedCalorie));
}

void TaughtClass::setCalories(float calories) {
    store().setDouble(key::burnedCalorie, calories);
    store().flush();
}

int TaughtClass::clockStamp() const {
    const int stamp = store().getInt(key::timeStamp);
    return stamp > 0 ? stamp : logic_.getSystemTimeStamp();
}

void TaughtClass::setClockStamp(int stamp) {
    stampClock(stamp);
    store().flush();
}

// ---- Its clock

void TaughtClass::startClock() {
    setClockStamp(logic_.getSystemTimeStamp());
    logic_.schedule(clockTimer, 1, [this](float) { tick(); });
}

void TaughtClass::stopClock() {
    const engine::KeyValueStore::Batch oneWrite;
    setValue(Value::allTime, 0);
    setValue(Value::waveTime, 0);
    samplesTaken_ = 0;
    lastSampleCount_ = 0;
    stallTicks_ = 0;
    logic_.unschedule(clockTimer);
}

void TaughtClass::tick() {
    // A message from Java can start the frame loop ahead of the foreground hook; the tick's stamp would then hide the
    // time away from that hook.
    if (std::exchange(backgroundSaved_, false)) {
        addTimeAway();
    } else {
        // Not written to the disk each second: a restart adds the time since the stamp that was last written with
        // these, which gives the same clock. Once at the first second and then each minute, so that the store's file
        // beside the newest holds the class too, as a damaged newest leaves it.
        advanceClock(1, logic_.getSystemTimeStamp(), value(Value::allTime) % keepEvery == 0);
    }
    watchForStall();
    tellNotices();
    screenHost().refreshTime();
    engine::post(notice::refreshTime);
    if (value(Value::needDevice) == NeedDevice_required && !logic_.isBluetoothConnected() && isRunning()) {
        logic_.vibrate();
    }
}

/// The times and their stamps change together, so that no write of the store has the one without the other.
void TaughtClass::advanceClock(int seconds, int now, bool flush) {
    const engine::KeyValueStore::Batch oneWrite;
    store().setInt(key::allTime, std::int64_t{value(Value::allTime)} + seconds);
    store().setInt(key::waveTime, std::int64_t{value(Value::waveTime)} + seconds);
    stampClock(now);
    if (flush) store().flush();
}

void TaughtClass::stampClock(int now) {
    const engine::KeyValueStore::Batch oneWrite;
    store().setInt(key::timeStamp, now);
    store().setDouble(key::bootStamp, engine::clock::bootSeconds());
    store().setString(key::bootId, engine::clock::bootId());
}

void TaughtClass::addTimeAway() {
    const int now = logic_.getSystemTimeStamp();
    const double boot = engine::clock::bootSeconds();
    // The boot clock counts the sleep of the device, and no one can set it; the date is left only after a new start of
    // the device, which sets the boot clock back.
    int away = 0;
    if (store().has(key::bootStamp) && store().getString(key::bootId) == engine::clock::bootId()) {
        // The ticks that the clock counted since its stamp was written came on frames, each of which may fall a frame
        // short of its whole second: time away is not to be less than they counted.
        away = wholeSeconds(boot - store().getDouble(key::bootStamp) + tickTolerance);
    } else {
        away = std::max(0, now - clockStamp());
    }
    LogicMgr::printLog(engine::format("The class clock was last right %d s ago; the date is %d", away, now));
    if (away <= 0) return;
    advanceClock(away, now, true);
    // Its next second is a second after now, not after the last tick: else the clock would run ahead of its stamps.
    if (logic_.isScheduled(clockTimer)) logic_.schedule(clockTimer, 1, [this](float) { tick(); });
}

void TaughtClass::watchForStall() {
    // Counted apart from the buffer, which an upload may leave as full as it was a second before.
    if (samplesTaken_ != lastSampleCount_) {
        lastSampleCount_ = samplesTaken_;
        stallTicks_ = 0;
    } else if (++stallTicks_ >= ticksUntilStall) {
        engine::post(notice::receiveConnectUUID);
    }
}

void TaughtClass::setForeground(bool foreground) {
    if (!isRunning() || backgroundSaved_ != foreground) return;

    backgroundSaved_ = !foreground;
    if (foreground) {
        addTimeAway();
        // Not at the next tick: the labels would show the time before the time away until then.
        screenHost().refreshTime();
        engine::post(notice::refreshTime);
        return;
    }
    const int now = logic_.getSystemTimeStamp();
    stampClock(now);
    LogicMgr::printLog(engine::format("The class goes to the background at %d", now));
}

void TaughtClass::restart() {
    // After a restart the buffer is in the outbox alone: it becomes a batch of its own, behind those that the server
    // has not confirmed, which go first, also when no class runs any more.
    if (openOutbox().buffer() && !bufferIsThisRuns_) fileBuffer();
    sendNextUpload();
    if (isRunning() && openOutbox().endedClass() == thisClass()) {
        engine::log("Class %d ended before the store could keep its end: it ends on the device", thisClass().course);
        end(End::finished);
    }
    if (screenHost().getLayerWithIndex(LayerPop_ClassingPop) || !isRunning()) {
        return setValue(Value::runningType, RunningType_none);
    }

    const bool goesOn = std::exchange(goesOn_, false);
    backgroundSaved_ = false;
    addTimeAway();
    // The chart as it was: its rates are in the outbox, and the limits that place them in the store.
    if (hPointArray_.empty()) {
        for (int rate : openOutbox().chart()) addChartPoint(rate);
    }
    auto* screen = dynamic_cast<LiveClassRole*>(screenHost().showLayerWithIndex(LayerPop_ClassingPop, true));
    if (screen && !goesOn) screen->restartClassing();
}

// ---- Its heart rates

void TaughtClass::take(int bpm) {
    if (value(Value::phase) == ActionType_none) return;

    if (bpm >= value(Value::dangerousUpper) || bpm <= value(Value::dangerousLow)) logic_.vibrate();
    Outbox& box = openOutbox();
    // The rate, the chart and a batch that it fills are one commit.
    std::optional<Outbox::OneCommit> oneCommit(std::in_place, box);
    // The rates that an earlier run kept go as they were taken, not with these.
    if (box.buffer() && !bufferIsThisRuns_) fileBuffer();
    // Ahead of the new rates, which may be the first since the class has its member or its device again.
    if (box.seatWaiting(wearer())) sendNextUpload();
    OutboxBuffer rates = box.buffer().value_or(OutboxBuffer{.owner = classOwner(),
                                                            .course = value(Value::course),
                                                            .title = title(),
                                                            .begin = logic_.getSystemTimeStamp(),
                                                            .bootBegin = engine::clock::bootSeconds()});
    rates.phase = value(Value::phase);
    rates.student = onlyMember();
    rates.device = logic_.getDeviceID();
    rates.rates.push_back(bpm);
    rates.seconds = secondsOf(rates);
    const bool full = std::ssize(rates.rates) >= value(Value::uploadNumber);
    box.keepBuffer(std::move(rates));
    bufferIsThisRuns_ = true;
    ++samplesTaken_;
    addChartPoint(bpm);
    box.keepChart({chartRates_.begin(), chartRates_.end()});
    if (full) batch();
    oneCommit.reset();
    tellNotices();

    const std::string text = std::to_string(bpm);
    screenHost().updateHeartRate(text);
    engine::post(notice::updateHeartRate, text);
}

const std::vector<int>& TaughtClass::buffer() const {
    static const std::vector<int> none;
    return outbox_ && bufferIsThisRuns_ && outbox_->buffer() ? outbox_->buffer()->rates : none;
}

int TaughtClass::bufferBegin() const {
    return outbox_ && bufferIsThisRuns_ && outbox_->buffer() ? outbox_->buffer()->begin : 0;
}

void TaughtClass::setBufferBegin(int stamp) {
    // Before the first rate there is nothing to date: the first rate dates itself.
    if (buffer().empty()) return;
    OutboxBuffer rates = *outbox_->buffer();
    rates.begin = stamp;
    outbox_->keepBuffer(std::move(rates));
}

void TaughtClass::addChartPoint(int bpm) {
    const int unit = logic_.getPointUnit();
    if (!hPointArray_.empty() && std::ssize(hPointArray_) >= logic_.getPointMax()) {
        hPointArray_.erase(hPointArray_.begin());
        for (engine::Vec2& point : hPointArray_) point.x -= unit;
    }
    while (!chartRates_.empty() && std::ssize(chartRates_) >= logic_.getPointMax()) chartRates_.pop_front();
    chartRates_.push_back(bpm);
    const float y = chartY(bpm, value(Value::excellentLow), value(Value::excellentUpper), value(Value::chartHeight));
    hPointArray_.emplace_back(std::ssize(hPointArray_) * unit, std::trunc(y));
}

int TaughtClass::secondsOf(const OutboxBuffer& buffer) {
    return wholeSeconds(engine::clock::bootSeconds() - buffer.bootBegin);
}

void TaughtClass::reload() {
    ending_ = false;
    members_.reset();
    hPointArray_.clear();
    chartRates_.clear();
    filedByThisClass_.clear();
    afterWrites_ = nullptr;
    outboxLife_.reset();
    // As a kill leaves it: what the outbox's writer had not written yet is written now, or lost with the process.
    outbox_.reset();
    journalToErase_ = false;
    bufferIsThisRuns_ = false;
    retryInterval_ = 0;
    logic_.unschedule(retryTimer);
}

void TaughtClass::keepMembers() {
    store().setString(key::members, numberList::joined(members()));
    store().flush();
}

// ---- Its end

void TaughtClass::beginEnd() {
    batch();
    ending_ = true;
}

void TaughtClass::endRefused() {
    ending_ = false;
}

void TaughtClass::end(End how) {
    const EndRule rule = ruleOf(how);
    const bool wasRunning = isRunning();
    // What still lacks its member or its device can never learn it now. The outbox keeps the end too, which a store
    // that cannot write would lose.
    {
        // One commit: nobody sees the end half made.
        const Outbox::OneCommit oneCommit(openOutbox());
        fileBuffer();
        const std::optional<EndedClass> ended = wasRunning ? std::optional(thisClass()) : std::nullopt;
        openOutbox().endClass(wearer(), ended);
    }
    sendNextUpload();

    const engine::KeyValueStore::Batch oneWrite;
    stopClock();
    hPointArray_.clear();
    chartRates_.clear();
    filedByThisClass_.clear();
    afterWrites_ = nullptr;
    ending_ = false;
    goesOn_ = false;
    backgroundSaved_ = false;
    members_.emplace();
    store().setString(key::members, "");
    for (Value value : {Value::course, Value::runningType, Value::phase}) setValue(value, 0);
    setCalories(0);
    if (rule.forgetsTheSettings) {
        for (Value value : {Value::chartHeight, Value::excellentUpper, Value::excellentLow, Value::dangerousUpper,
                            Value::dangerousLow, Value::needDevice, Value::uploadNumber}) {
            setValue(value, 0);
        }
        for (const char* name : {key::timeStamp, key::classCoach, key::classUser, key::classShop}) {
            store().setInt(name, 0);
        }
        setTitle("");
    }
    store().flush();

    // A strap that no class holds is left as it is.
    if (rule.letsTheStrapGo && wasRunning) logic_.disconnectDevice();
    if (rule.forgetsTheSettings) {
        logic_.forgetDevice();
        logic_.bluetoothConnected_ = false;
    }
    // Now that the class no longer runs, what it gave up of nobody in particular is told, all of it.
    tellNotices();
}

void TaughtClass::keepFor(int coach) {
    if (!isRunning()) return;
    ending_ = false;
    save(key::classCoach, coach);
    // The sign-in screen closes the class's; it comes back as from the class button, in the phase it was in.
    if (value(Value::runningType) == RunningType_shown) setValue(Value::runningType, RunningType_minimised);
    // Nobody can send the batches until the coach is back, which is no failure of theirs.
    openOutbox().resetPause();
}

void TaughtClass::claim(int user) {
    const int coach = store().getInt(key::classCoach);
    goesOn_ = false;
    if (coach == 0) return;

    const engine::KeyValueStore::Batch oneWrite;
    save(key::classCoach, 0);
    if (coach == user) {
        // After a restart of the app the clock and the strap have stopped, and the class is resumed as after a kill.
        goesOn_ = logic_.isScheduled(clockTimer);
        return;
    }
    // As that coach's own sign-out would have ended it.
    end(End::left);
}
