// The part of LogicMgr that runs a class: its clock, its heart rates and what it keeps for a restart.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "api/ZR.h"
#include "app/LayerPop.h"
#include "app/LogicMgr.h"
#include "app/Notifications.h"
#include "app/ScreenHost.h"
#include "app/ScreenRoles.h"
#include "base/Numbers.h"
#include "base/StringUtils.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Format.h"
#include "platform/engine/KeyValueStore.h"

namespace {

namespace key {
constexpr char courseID[] = "G_CourseID";
constexpr char corseTitle[] = "G_CorseTitle";
constexpr char runningType[] = "G_RunningType";
constexpr char actionType[] = "G_ActionType";
constexpr char allTime[] = "G_AllTime";
constexpr char waveTime[] = "G_WaveTime";
constexpr char timeStamp[] = "G_DeltaAllTimeStamp";
constexpr char chartHeight[] = "G_draw_max_height";
constexpr char excellentUpper[] = "G_excellent_hr_upper_limit";
constexpr char excellentLow[] = "G_excellent_hr_low_limit";
constexpr char dangerousUpper[] = "G_dangerous_hr_upper_limit";
constexpr char dangerousLow[] = "G_dangerous_hr_low_limit";
constexpr char needDevice[] = "G_need_device";
constexpr char uploadNumber[] = "G_Upload_number";
constexpr char burnedCalorie[] = "G_Burned_calorie";
// The heart rates that are not sent yet, and the moments of the first and the last of them.
constexpr char samples[] = "G_HeartRates";
constexpr char samplesBegin[] = "G_HeartRatesBegin";
constexpr char samplesEnd[] = "G_HeartRatesEnd";
}  // namespace key

constexpr char clockTimer[] = "updateTime";
constexpr int ticksUntilStall = 3;

engine::KeyValueStore& store() {
    return engine::KeyValueStore::get();
}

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

std::string joinSamples(const std::vector<int>& samples) {
    std::string text;
    for (int sample : samples) text += (text.empty() ? "" : "_") + std::to_string(sample);
    return text;
}

}  // namespace

// ---- The clock

bool LogicMgr::isClassRunning() const {
    return getCourseID() > 0 && getActionType() != ActionType_none;
}

void LogicMgr::startCountdown() {
    setAllTimeStamp(getSystemTimeStamp());
    schedule(clockTimer, 1, [this](float elapsed) { updateTime(elapsed); });
}

void LogicMgr::stopCountdown() {
    const engine::KeyValueStore::Batch oneWrite;
    setAllTime(0);
    setWaveTime(0);
    samplesTaken_ = 0;
    lastSampleCount_ = 0;
    stallTicks_ = 0;
    unschedule(clockTimer);
    unsentBatch_.reset();
    forgetSamples();
}

void LogicMgr::updateTime(float) {
    // A message from Java can start the frame loop ahead of the foreground hook; the tick's stamp would then hide the
    // time away from that hook.
    if (std::exchange(backgroundSaved_, false)) {
        addTimeAway();
    } else {
        advanceClock(1, getSystemTimeStamp());
    }
    watchForStall();
    screenHost().refreshTime();
    engine::post(notice::refreshTime);
    if (getneed_device() == NeedDevice_required && !bluetoothConnected_ && isClassRunning()) vibrate();
}

/// One flush for all three, so that no kill can leave the times without their stamp.
void LogicMgr::advanceClock(int seconds, int now) {
    store().setInt(key::allTime, std::int64_t{getAllTime()} + seconds);
    store().setInt(key::waveTime, std::int64_t{getWaveTime()} + seconds);
    setAllTimeStamp(now);
}

void LogicMgr::addTimeAway() {
    const int stamp = getAllTimeStamp();
    const int now = getSystemTimeStamp();
    printLog(engine::format("The class clock was last right at %d; now it is %d", stamp, now));
    if (now > stamp) advanceClock(now - stamp, now);
}

void LogicMgr::watchForStall() {
    // Counted apart from the buffer, which an upload may leave as full as it was a second before.
    if (samplesTaken_ != lastSampleCount_) {
        lastSampleCount_ = samplesTaken_;
        stallTicks_ = 0;
    } else if (++stallTicks_ >= ticksUntilStall) {
        engine::post(notice::receiveConnectUUID);
    }
}

void LogicMgr::setAppForegroundState(bool foreground) {
    if (!isClassRunning() || backgroundSaved_ != foreground) return;

    backgroundSaved_ = !foreground;
    if (foreground) return addTimeAway();
    const int now = getSystemTimeStamp();
    setAllTimeStamp(now);
    printLog(engine::format("The class goes to the background at %d", now));
}

void LogicMgr::restartClassing() {
    if (screenHost().getLayerWithIndex(LayerPop_ClassingPop) || !isClassRunning())
        return setRunningType(RunningType_none);

    backgroundSaved_ = false;
    addTimeAway();
    restoreSamples();
    if (auto* screen = dynamic_cast<LiveClassRole*>(screenHost().showLayerWithIndex(LayerPop_ClassingPop, true))) {
        screen->restartClassing();
    }
}

void LogicMgr::resetLiveClass() {
    stopCountdown();
    hPointArray_.clear();
    heartRateBuffer.clear();
    for (const char* name :
         {key::courseID, key::runningType, key::actionType, key::timeStamp, key::chartHeight, key::excellentUpper,
          key::excellentLow, key::dangerousUpper, key::dangerousLow, key::needDevice, key::uploadNumber}) {
        store().setInt(name, 0);
    }
    setBurned_calorie(0);
    setCorseTitle("");
}

// ---- Heart rates

void LogicMgr::setHeartRate(int bpm) {
    if (getActionType() == ActionType_none) return;

    if (bpm >= getdangerous_hr_upper_limit() || bpm <= getdangerous_hr_low_limit()) vibrate();
    const int now = getSystemTimeStamp();
    if (heartRateBuffer.empty()) {
        beginTime_ = now;
        beginSeconds_ = engine::clock::seconds();
    }
    heartRateBuffer.push_back(bpm);
    ++samplesTaken_;
    addChartPoint(bpm);
    if (std::ssize(heartRateBuffer) >= getUpload_number()) {
        uploadData();
    } else {
        keepSamples(now);
    }

    const std::string text = std::to_string(bpm);
    screenHost().updateHeartRate(text);
    engine::post(notice::updateHeartRate, text);
}

void LogicMgr::addChartPoint(int bpm) {
    if (!hPointArray_.empty() && std::ssize(hPointArray_) >= pointMax_) {
        hPointArray_.erase(hPointArray_.begin());
        for (engine::Vec2& point : hPointArray_) point.x -= pointUnit_;
    }
    const float y = chartY(bpm, getexcellent_hr_low_limit(), getexcellent_hr_upper_limit(), getdraw_max_height());
    hPointArray_.emplace_back(std::ssize(hPointArray_) * pointUnit_, std::trunc(y));
}

void LogicMgr::uploadData() {
    std::vector<HeartRateBatch> batches;
    if (unsentBatch_) batches.push_back(*std::exchange(unsentBatch_, std::nullopt));
    if (!heartRateBuffer.empty()) {
        // The date may be set back or forth during a class; the span between the samples may not.
        const auto span = static_cast<int>(std::floor(engine::clock::seconds() - beginSeconds_ + 1e-4));
        batches.push_back(
            {std::exchange(heartRateBuffer, {}), beginTime_, getSystemTimeStamp(), span, getActionType()});
    }
    if (batches.empty()) return;
    forgetSamples();

    // The device is worn by one person: its rates say nothing about a group.
    if (classStudents.size() != 1 || deviceID_.empty()) return;
    for (const HeartRateBatch& batch : batches) sendBatch(batch);
}

void LogicMgr::sendBatch(const HeartRateBatch& batch) {
    const std::int64_t milliseconds = (std::int64_t{std::max(batch.seconds, 0)} + 1) * 1000;
    const auto interval = static_cast<int>(milliseconds / std::ssize(batch.samples));
    const int end = std::max(batch.end, batch.begin);
    const auto storeCalories = [this](ZRAction, ZRError error, const std::string&, const json::Shared& data) {
        float calories = 0;
        if (error == ZRError_success && data.view()["burned_calorie"].get(calories)) {
            setBurned_calorie(calories);
        }
    };
    ZR::getInstance()->upload_course_hr(classStudents.front().student_id, getCourseID(), deviceID_, batch.phase,
                                        interval, joinSamples(batch.samples), batch.begin, end, storeCalories, this,
                                        false);
}

void LogicMgr::keepSamples(int lastStamp) {
    store().setString(key::samples, joinSamples(heartRateBuffer));
    store().setInt(key::samplesBegin, beginTime_);
    store().setInt(key::samplesEnd, lastStamp);
    store().flush();
}

void LogicMgr::forgetSamples() {
    if (store().getString(key::samples).empty()) return;
    store().setString(key::samples, "");
    store().flush();
}

void LogicMgr::restoreSamples() {
    // Without a restart the buffer is still here, and its kept copy must not be sent a second time.
    const std::string kept = store().getString(key::samples);
    if (kept.empty() || !heartRateBuffer.empty() || unsentBatch_) return;

    // The steady clock does not survive a restart: the kept stamps are all that is left of the span.
    HeartRateBatch batch{
        .begin = store().getInt(key::samplesBegin), .end = store().getInt(key::samplesEnd), .phase = getActionType()};
    batch.seconds = static_cast<int>(
        std::clamp<std::int64_t>(std::int64_t{batch.end} - batch.begin, 0, std::numeric_limits<int>::max()));
    for (const std::string& sample : zr::StringUtils::split(kept, '_')) {
        batch.samples.push_back(zr::leadingInteger(sample));
    }
    unsentBatch_ = std::move(batch);
}

// ---- What is stored

int LogicMgr::getActionType() const {
    return store().getInt(key::actionType);
}

void LogicMgr::setActionType(int type) {
    // From here on a restart reopens the class, and must not find the stamp of an earlier one.
    if (type != ActionType_none && getActionType() == ActionType_none) {
        store().setInt(key::timeStamp, getSystemTimeStamp());
    }
    save(key::actionType, type);
}

int LogicMgr::getAllTimeStamp() const {
    const int stamp = store().getInt(key::timeStamp);
    return stamp > 0 ? stamp : getSystemTimeStamp();
}

void LogicMgr::setAllTimeStamp(int stamp) {
    save(key::timeStamp, stamp);
}

std::string LogicMgr::getCorseTitle() const {
    return store().getString(key::corseTitle);
}

void LogicMgr::setCorseTitle(const std::string& title) {
    store().setString(key::corseTitle, title);
    store().flush();
}

float LogicMgr::getBurned_calorie() const {
    return static_cast<float>(store().getDouble(key::burnedCalorie));
}

void LogicMgr::setBurned_calorie(float calories) {
    store().setDouble(key::burnedCalorie, calories);
    store().flush();
}

int LogicMgr::getCourseID() const {
    return store().getInt(key::courseID);
}

void LogicMgr::setCourseID(int id) {
    save(key::courseID, id);
}

int LogicMgr::getRunningType() const {
    return store().getInt(key::runningType);
}

void LogicMgr::setRunningType(int type) {
    save(key::runningType, type);
}

int LogicMgr::getAllTime() const {
    return store().getInt(key::allTime);
}

void LogicMgr::setAllTime(int seconds) {
    save(key::allTime, seconds);
}

int LogicMgr::getWaveTime() const {
    return store().getInt(key::waveTime);
}

void LogicMgr::setWaveTime(int seconds) {
    save(key::waveTime, seconds);
}

int LogicMgr::getdraw_max_height() const {
    return store().getInt(key::chartHeight);
}

void LogicMgr::setdraw_max_height(int height) {
    save(key::chartHeight, height);
}

int LogicMgr::getexcellent_hr_upper_limit() const {
    return store().getInt(key::excellentUpper);
}

void LogicMgr::setexcellent_hr_upper_limit(int bpm) {
    save(key::excellentUpper, bpm);
}

int LogicMgr::getexcellent_hr_low_limit() const {
    return store().getInt(key::excellentLow);
}

void LogicMgr::setexcellent_hr_low_limit(int bpm) {
    save(key::excellentLow, bpm);
}

int LogicMgr::getdangerous_hr_upper_limit() const {
    return store().getInt(key::dangerousUpper);
}

void LogicMgr::setdangerous_hr_upper_limit(int bpm) {
    save(key::dangerousUpper, bpm);
}

int LogicMgr::getdangerous_hr_low_limit() const {
    return store().getInt(key::dangerousLow);
}

void LogicMgr::setdangerous_hr_low_limit(int bpm) {
    save(key::dangerousLow, bpm);
}

int LogicMgr::getneed_device() const {
    return store().getInt(key::needDevice);
}

void LogicMgr::setneed_device(int need) {
    save(key::needDevice, need);
}

int LogicMgr::getUpload_number() const {
    return store().getInt(key::uploadNumber);
}

void LogicMgr::setUpload_number(int count) {
    save(key::uploadNumber, count);
}
