// The part of LogicMgr that runs a class: its clock, its heart rates and what it keeps for a restart.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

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
// The member whom they were taken for: a restart reseats the class from the server, where another may have the seat.
constexpr char samplesStudent[] = "G_HeartRatesStudent";
// The device that they came from; the strap is reported again only some time after a restart.
constexpr char samplesDevice[] = "G_HeartRatesDevice";
// The batches that wait for the class's member or device, a line each as in the uploads'.
constexpr char waitingBatches[] = "G_HeartRatesWaiting";
// The uploads that the server has not confirmed, a line each.
constexpr char uploads[] = "G_UnsentUploads";
// The boot clock at the last correction of the class clock, and the start of the device that it belongs to.
constexpr char bootStamp[] = "G_BootStamp";
constexpr char bootId[] = "G_BootId";
// The coach whose session the server ended while the class ran, until a sign-in.
constexpr char classCoach[] = "G_ClassCoach";
// The user and the shop of the session that the class started in.
constexpr char classUser[] = "G_ClassUser";
constexpr char classShop[] = "G_ClassShop";
}  // namespace key

constexpr char clockTimer[] = "updateTime";
constexpr char retryTimer[] = "retryUploads";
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

int wholeSeconds(double seconds) {
    // Frames that add up to a second may fall short of it by a rounding error.
    return static_cast<int>(std::clamp(std::floor(seconds + 1e-4), 0.0, double{std::numeric_limits<int>::max()}));
}

/// Ends once the server has answered the upload or its callback is let go without an answer: a failed transfer, a
/// status, a page that is no reply, or a requester that is gone all end there.
class UploadAttempt {
public:
    using Ended = std::function<void(std::optional<ZRError>, const std::string&)>;
    explicit UploadAttempt(Ended ended) : ended_(std::move(ended)) {}
    UploadAttempt(const UploadAttempt&) = delete;
    UploadAttempt& operator=(const UploadAttempt&) = delete;
    ~UploadAttempt() { ended_(code, msg); }

    std::optional<ZRError> code;
    std::string msg;

private:
    Ended ended_;
};

}  // namespace

// ---- The clock

bool LogicMgr::isClassRunning() const {
    return getCourseID() > 0 && getActionType() != ActionType_none;
}

int LogicMgr::getClassShop() const {
    if (!isClassRunning() || store().getInt(key::classUser) != getUserID()) return 0;
    return store().getInt(key::classShop);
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
    forgetSamples();
    giveUpWaitingBatches();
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

/// One flush for all of them, so that no kill can leave the times without their stamps.
void LogicMgr::advanceClock(int seconds, int now) {
    const engine::KeyValueStore::Batch oneWrite;
    store().setInt(key::allTime, std::int64_t{getAllTime()} + seconds);
    store().setInt(key::waveTime, std::int64_t{getWaveTime()} + seconds);
    setAllTimeStamp(now);
}

void LogicMgr::stampClock(int now) {
    const engine::KeyValueStore::Batch oneWrite;
    store().setInt(key::timeStamp, now);
    store().setDouble(key::bootStamp, engine::clock::bootSeconds());
    store().setString(key::bootId, engine::clock::bootId());
}

void LogicMgr::addTimeAway() {
    const int now = getSystemTimeStamp();
    const double boot = engine::clock::bootSeconds();
    // The boot clock counts the sleep of the device, and no one can set it; the date is left only after a new start of
    // the device, which sets the boot clock back.
    int away = 0;
    if (store().has(key::bootStamp) && store().getString(key::bootId) == engine::clock::bootId()) {
        away = wholeSeconds(boot - store().getDouble(key::bootStamp));
    } else {
        away = std::max(0, now - getAllTimeStamp());
    }
    printLog(engine::format("The class clock was last right %d s ago; the date is %d", away, now));
    if (away > 0) advanceClock(away, now);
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
    if (foreground) {
        addTimeAway();
        // Not at the next tick: the labels would show the time before the time away until then.
        screenHost().refreshTime();
        engine::post(notice::refreshTime);
        return;
    }
    const int now = getSystemTimeStamp();
    stampClock(now);
    printLog(engine::format("The class goes to the background at %d", now));
}

void LogicMgr::restartClassing() {
    // What the server has not confirmed goes first, also when no class runs any more.
    sendNextUpload();
    if (screenHost().getLayerWithIndex(LayerPop_ClassingPop) || !isClassRunning())
        return setRunningType(RunningType_none);

    const bool goesOn = std::exchange(keptClassGoesOn_, false);
    backgroundSaved_ = false;
    addTimeAway();
    restoreSamples();
    sendNextUpload();
    auto* screen = dynamic_cast<LiveClassRole*>(screenHost().showLayerWithIndex(LayerPop_ClassingPop, true));
    if (screen && !goesOn) screen->restartClassing();
}

void LogicMgr::keepClassFor(int coach) {
    save(key::classCoach, coach);
    // The sign-in screen closes the class's; it comes back as from the class button, in the phase it was in.
    if (getRunningType() == RunningType_shown) setRunningType(RunningType_minimised);
    // Nobody can send the batches until the coach is back, which is no failure of theirs.
    uploadJournal().resetPause();
}

void LogicMgr::claimKeptClass() {
    const int coach = store().getInt(key::classCoach);
    keptClassGoesOn_ = false;
    if (coach == 0) return;

    const engine::KeyValueStore::Batch oneWrite;
    save(key::classCoach, 0);
    if (coach == getUserID()) {
        // After a restart of the app the clock and the strap have stopped, and the class is resumed as after a kill.
        keptClassGoesOn_ = isScheduled(clockTimer);
        return;
    }
    // As that coach's own sign-out would have ended it.
    leaveClass();
}

void LogicMgr::leaveClass() {
    // As at the class's own end; a strap that no class holds is left as it is.
    if (isClassRunning()) disconnectDevice();
    endClassHere();
}

void LogicMgr::endClassHere() {
    // After a restart the buffer is in the store alone.
    restoreSamples();
    uploadData();
    resetLiveClass();
    forgetDevice();
    bluetoothConnected_ = false;
    backgroundSaved_ = false;
}

void LogicMgr::resetLiveClass() {
    stopCountdown();
    hPointArray_.clear();
    heartRateBuffer.clear();
    for (const char* name : {key::courseID, key::runningType, key::actionType, key::timeStamp, key::chartHeight,
                             key::excellentUpper, key::excellentLow, key::dangerousUpper, key::dangerousLow,
                             key::needDevice, key::uploadNumber, key::classCoach, key::classUser, key::classShop}) {
        store().setInt(name, 0);
    }
    setBurned_calorie(0);
    setCorseTitle("");
}

// ---- Heart rates

void LogicMgr::setHeartRate(int bpm) {
    if (getActionType() == ActionType_none) return;

    if (bpm >= getdangerous_hr_upper_limit() || bpm <= getdangerous_hr_low_limit()) vibrate();
    // Ahead of the new rates, which may be the first since the class has its member or its device again.
    if (moveWaitingBatches()) sendNextUpload();
    if (heartRateBuffer.empty()) {
        beginTime_ = getSystemTimeStamp();
        beginSeconds_ = engine::clock::bootSeconds();
    }
    heartRateBuffer.push_back(bpm);
    ++samplesTaken_;
    addChartPoint(bpm);
    if (std::ssize(heartRateBuffer) >= getUpload_number()) {
        uploadData();
    } else {
        keepSamples();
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

int LogicMgr::bufferSeconds() const {
    return wholeSeconds(engine::clock::bootSeconds() - beginSeconds_);
}

void LogicMgr::uploadData() {
    const bool moved = moveWaitingBatches();
    if (heartRateBuffer.empty() && !moved) return;
    if (!heartRateBuffer.empty()) {
        // The date may be set back or forth during a class; the span between the samples may not.
        const HeartRateBatch batch{.samples = std::exchange(heartRateBuffer, {}),
                                   .begin = beginTime_,
                                   .seconds = bufferSeconds(),
                                   .phase = getActionType(),
                                   .student = classStudents.size() == 1 ? classStudents.front().student_id : 0,
                                   .device = deviceID_};
        fileBatch(batch);
    }
    sendNextUpload();
}

void LogicMgr::fileBatch(const HeartRateBatch& batch) {
    // The rates leave the buffer's key and enter another in one write, so that a kill keeps them once.
    const engine::KeyValueStore::Batch oneWrite;
    UploadJournal& waiting = waitingBatches();
    const std::size_t waited = waiting.entries().size();
    if (placeBatch(uploadOf(batch), classOwner(), waiting)) keepUploads();
    if (waiting.entries().size() != waited) keepWaitingBatches();
    forgetSamples();
}

bool LogicMgr::placeBatch(Upload upload, UploadOwner owner, UploadJournal& waiting) {
    // The device is worn by one person: the rates of nobody in particular say nothing about a group.
    if (upload.student == 0 && classStudents.size() > 1) return false;
    if (upload.student == 0 && classStudents.size() == 1) upload.student = classStudents.front().student_id;
    if (upload.device.empty()) upload.device = deviceID_;
    if (upload.student == 0 || upload.device.empty()) {
        waiting.add(std::move(upload), owner);
        return false;
    }
    return uploadJournal().add(std::move(upload), owner);
}

bool LogicMgr::moveWaitingBatches() {
    UploadJournal& waiting = waitingBatches();
    if (waiting.empty()) return false;

    UploadJournal still;
    bool moved = false;
    for (const UploadJournal::Entry& entry : waiting.entries()) moved |= placeBatch(entry.upload, entry.owner, still);
    // Mostly the class still lacks what they lack, at every rate.
    if (std::ranges::equal(still.entries(), waiting.entries(), {}, &UploadJournal::Entry::upload,
                           &UploadJournal::Entry::upload)) {
        return false;
    }

    const engine::KeyValueStore::Batch oneWrite;
    waiting = std::move(still);
    if (moved) keepUploads();
    keepWaitingBatches();
    return moved;
}

void LogicMgr::giveUpWaitingBatches() {
    UploadJournal& waiting = waitingBatches();
    if (waiting.empty()) return;
    for (const UploadJournal::Entry& entry : waiting.entries()) {
        const Upload& upload = entry.upload;
        engine::log(
            "The heart rates of member %d in class %d from %d to %d are given up: the class ended before it "
            "had both its member and its device",
            upload.student, upload.course, upload.begin, upload.end);
    }
    waiting = {};
    keepWaitingBatches();
}

LogicMgr::Upload LogicMgr::uploadOf(const HeartRateBatch& batch) const {
    const std::int64_t milliseconds = (std::int64_t{batch.seconds} + 1) * 1000;
    return {.student = batch.student,
            .course = getCourseID(),
            .device = batch.device,
            .phase = batch.phase,
            .interval = static_cast<int>(milliseconds / std::ssize(batch.samples)),
            .rates = joinSamples(batch.samples),
            .begin = batch.begin,
            .end = static_cast<int>(
                std::min<std::int64_t>(std::int64_t{batch.begin} + batch.seconds, std::numeric_limits<int>::max()))};
}

UploadJournal& LogicMgr::uploadJournal() {
    if (!uploadJournal_) uploadJournal_ = UploadJournal::decode(store().getString(key::uploads));
    return *uploadJournal_;
}

void LogicMgr::reloadUploads() {
    uploadJournal_.reset();
    waitingBatches_.reset();
}

void LogicMgr::keepUploads() {
    store().setString(key::uploads, uploadJournal().encode());
    store().flush();
}

UploadJournal& LogicMgr::waitingBatches() {
    if (!waitingBatches_) waitingBatches_ = UploadJournal::decode(store().getString(key::waitingBatches));
    return *waitingBatches_;
}

void LogicMgr::keepWaitingBatches() {
    store().setString(key::waitingBatches, waitingBatches().encode());
    store().flush();
}

UploadOwner LogicMgr::classOwner() const {
    const UploadOwner owner{.user = store().getInt(key::classUser), .shop = store().getInt(key::classShop)};
    // A class begun before classes kept their session's was taught in the session that the app is in.
    return owner.known() ? owner : sessionOwner();
}

UploadOwner LogicMgr::sessionOwner() const {
    const ZR* api = ZR::getInstance();
    if (!api->isLogin()) return {};
    return {.user = api->getUserID(), .shop = api->getShopID()};
}

void LogicMgr::sendNextUpload() {
    if (uploading_) return;
    UploadJournal& journal = uploadJournal();
    const UploadOwner owner = sessionOwner();
    // Batches stored before they had an owner were taken in the session that the app was left in.
    if (owner.known() && journal.adopt(owner)) keepUploads();
    // Another user's or shop's batches wait for a session of theirs, which may come without a new home screen.
    if (journal.empty()) return unschedule(retryTimer);
    if (!isScheduled(retryTimer)) schedule(retryTimer, 1, [this](float elapsed) { retryUploads(elapsed); });
    const UploadJournal::Entry* entry = journal.next(owner, engine::clock::bootSeconds());
    if (!entry) return;

    uploading_ = true;
    // A copy: a request refused at once changes the journal before the call returns.
    const Upload upload = entry->upload;
    const std::uint64_t id = entry->id;
    // The callback alone holds the attempt, so that a request refused at once ends it at once.
    auto attempt = std::make_shared<UploadAttempt>(
        [this, id](std::optional<ZRError> code, const std::string& msg) { uploadEnded(id, code, msg); });
    const auto storeCalories = [this, attempt = std::move(attempt)](ZRAction, ZRError error, const std::string& msg,
                                                                    const json::Shared& data) {
        attempt->code = error;
        attempt->msg = msg;
        if (error != ZRError_success) return;
        float calories = 0;
        if (data.view()["burned_calorie"].get(calories)) setBurned_calorie(calories);
    };
    ZR::getInstance()->upload_course_hr(upload.student, upload.course, upload.device, upload.phase, upload.interval,
                                        upload.rates, upload.begin, upload.end, storeCalories, this, false);
}

void LogicMgr::uploadEnded(std::uint64_t id, std::optional<ZRError> code, const std::string& msg) {
    uploading_ = false;
    // A session that ends says nothing of the batch, which waits for its user to come back.
    UploadEnd end = UploadEnd::unanswered;
    if (code && !endsSession(*code)) end = *code == ZRError_success ? UploadEnd::confirmed : UploadEnd::refused;
    const UploadJournal::Verdict verdict = uploadJournal().ended(id, end, code.value_or(ZRError_success),
                                                                 engine::clock::bootSeconds(), getSystemTimeStamp());
    // Written at once: until the file has it, a kill would send a confirmed batch a second time.
    if (verdict.changed) keepUploads();
    // The central filter leaves a refused batch's tip to this, which knows whether the coach heard of it before.
    if (end == UploadEnd::refused && verdict.showTip) showServerCode(*code, msg);
    if (end != UploadEnd::unanswered) sendNextUpload();
}

void LogicMgr::retryUploads(float) {
    sendNextUpload();
}

void LogicMgr::keepSamples() {
    const engine::KeyValueStore::Batch oneWrite;
    store().setString(key::samples, joinSamples(heartRateBuffer));
    store().setInt(key::samplesBegin, beginTime_);
    store().setInt(key::samplesEnd, std::int64_t{beginTime_} + bufferSeconds());
    store().setInt(key::samplesStudent, classStudents.size() == 1 ? classStudents.front().student_id : 0);
    store().setString(key::samplesDevice, deviceID_);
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
    if (kept.empty() || !heartRateBuffer.empty()) return;

    // The kept stamps are all that is left of the span: the first date, and it with the boot clock's seconds since.
    // Rates kept before they had their member or device have none, and go as the class's once it has them.
    HeartRateBatch batch{.begin = store().getInt(key::samplesBegin),
                         .phase = getActionType(),
                         .student = store().getInt(key::samplesStudent),
                         .device = store().getString(key::samplesDevice)};
    batch.seconds = static_cast<int>(std::clamp<std::int64_t>(
        std::int64_t{store().getInt(key::samplesEnd)} - batch.begin, 0, std::numeric_limits<int>::max()));
    for (const std::string& sample : zr::StringUtils::split(kept, '_')) {
        batch.samples.push_back(zr::leadingInteger(sample));
    }
    // Not kept in memory alone: the new rates will take the buffer's key.
    fileBatch(batch);
}

// ---- What is stored

int LogicMgr::getActionType() const {
    return store().getInt(key::actionType);
}

void LogicMgr::setActionType(int type) {
    // From here on a restart reopens the class, and must not find the stamp of an earlier one.
    const engine::KeyValueStore::Batch oneWrite;
    if (type != ActionType_none && getActionType() == ActionType_none) {
        stampClock(getSystemTimeStamp());
        // Every batch of this class belongs to the session that it starts in, and to no other.
        const UploadOwner owner = sessionOwner();
        store().setInt(key::classUser, owner.user);
        store().setInt(key::classShop, owner.shop);
    }
    save(key::actionType, type);
}

int LogicMgr::getAllTimeStamp() const {
    const int stamp = store().getInt(key::timeStamp);
    return stamp > 0 ? stamp : getSystemTimeStamp();
}

void LogicMgr::setAllTimeStamp(int stamp) {
    stampClock(stamp);
    store().flush();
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
