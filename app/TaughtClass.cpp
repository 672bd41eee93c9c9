#include "app/TaughtClass.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <utility>

#include "api/ZR.h"
#include "app/LayerPop.h"
#include "app/LogicMgr.h"
#include "app/Notifications.h"
#include "app/ScreenHost.h"
#include "app/ScreenRoles.h"
#include "base/Numbers.h"
#include "base/StringUtils.h"
#include "model/LiveClass.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Files.h"
#include "platform/engine/Format.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Stage.h"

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
// The ids of the class's members, joined by "_": a restart knows whom the rates are for without the server.
constexpr char members[] = "G_ClassStudents";
// What the store kept of the rates before the outbox, which takes them in once: the rates that were not in a batch yet,
// the moments of the first and the last of them, the member whom they were taken for and the device that they came
// from; the batches that waited for the class's member or device, a line each; and the uploads that the server had
// not confirmed, a line each.
constexpr char samples[] = "G_HeartRates";
constexpr char samplesBegin[] = "G_HeartRatesBegin";
constexpr char samplesEnd[] = "G_HeartRatesEnd";
constexpr char samplesStudent[] = "G_HeartRatesStudent";
constexpr char samplesDevice[] = "G_HeartRatesDevice";
constexpr char waitingBatches[] = "G_HeartRatesWaiting";
constexpr char uploads[] = "G_UnsentUploads";
// The boot clock at the last correction of the class clock, and the start of the device that it belongs to.
constexpr char bootStamp[] = "G_BootStamp";
constexpr char bootId[] = "G_BootId";
// The commits that the outbox's database held at its last synced commit that the store heard of: a database with fewer
// has lost what a power cut could not take back.
constexpr char outboxCommits[] = "OutboxCommits";
// The coach whose session the server ended while the class ran, until a sign-in.
constexpr char classCoach[] = "G_ClassCoach";
// The user and the shop of the session that the class started in.
constexpr char classUser[] = "G_ClassUser";
constexpr char classShop[] = "G_ClassShop";
// A number drawn at its first phase: the outbox records the class's end by it, and by its course, so that a later
// class of the course, which may begin within the same second, is not taken for it.
constexpr char classMark[] = "G_ClassMark";
}  // namespace key

const char* const keptJournalKeys[] = {key::uploads,    key::waitingBatches, key::samples,      key::samplesBegin,
                                       key::samplesEnd, key::samplesStudent, key::samplesDevice};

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

constexpr char clockTimer[] = "updateTime";
constexpr char retryTimer[] = "retryUploads";
constexpr char tipTimer[] = "outboxTip";
constexpr int ticksUntilStall = 3;
/// A few frames.
constexpr double tickTolerance = 0.06;
/// The seconds of the class between the clock's writes of the store.
constexpr int keepEvery = 60;
/// A batch of the session may go within seconds; the day of the others passes slowly.
constexpr float retryEverySecond = 1;
constexpr float checkEveryMinute = 60;
/// A tip is shown for 1.25 s; the next follows once it has gone.
constexpr float tipSeconds = 1.5f;

constexpr char outboxFile[] = "Outbox.db";
constexpr char ratesGivenUp[] = "「%s」的 %d 个心率未能上传";
constexpr char ratesOfCourseGivenUp[] = "课程 %d 的 %d 个心率未能上传";
constexpr char outboxSetAside[] = "未上传的心率记录已损坏，已另存";
constexpr char outboxOfALaterVersion[] = "未上传的心率记录来自较新版本，已另存";
constexpr char outboxLost[] = "部分未上传的心率记录已丢失";
constexpr char endWaitsForTheDisk[] = "心率尚未保存到本机，保存后才能结课";
constexpr char outboxNotWritten[] = "心率暂时无法保存到本机";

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

void TaughtClass::batch() {
    Outbox& box = openOutbox();
    const bool seated = box.seatWaiting(wearer());
    if (!box.buffer() && !seated) return;
    fileBuffer();
    sendNextUpload();
}

void TaughtClass::fileBuffer() {
    Outbox& box = openOutbox();
    if (!box.buffer()) return;
    if (std::exchange(bufferIsThisRuns_, false)) {
        // The date may be set back or forth during a class; the span between the samples may not.
        OutboxBuffer rates = *box.buffer();
        rates.seconds = secondsOf(rates);
        rates.phase = value(Value::phase);
        rates.student = onlyMember();
        rates.device = logic_.getDeviceID();
        box.keepBuffer(std::move(rates));
    }
    const bool ofThisClass = isRunning() && box.buffer()->course == value(Value::course);
    // Rates kept before they had their member or device go as the class's once it has them.
    box.fileBuffer(wearerOf(box.buffer()->course));
    if (ofThisClass) {
        const HeartRateUpload& filed = box.batches().back().upload;
        filedByThisClass_.emplace(filed.begin, filed.rates);
    }
}

EndedClass TaughtClass::thisClass() const {
    return {.course = value(Value::course), .mark = store().getInt64(key::classMark)};
}

Wearer TaughtClass::wearer() const {
    return wearerOf(value(Value::course));
}

Wearer TaughtClass::wearerOf(int course) const {
    if (course <= 0 || course != value(Value::course)) return {.course = course};
    return {.course = course, .student = onlyMember(), .several = members().size() > 1, .device = logic_.getDeviceID()};
}

UploadOwner TaughtClass::classOwner() const {
    const UploadOwner owner{.user = store().getInt(key::classUser), .shop = store().getInt(key::classShop)};
    // A class begun before classes kept their session's was taught in the session that the app is in.
    return owner.known() ? owner : sessionOwner();
}

UploadOwner TaughtClass::sessionOwner() const {
    const ZR* api = ZR::getInstance();
    if (!api->isLogin()) return {};
    return {.user = api->getUserID(), .shop = api->getShopID()};
}

void TaughtClass::sendNextUpload() {
    Outbox& box = openOutbox();
    const UploadOwner session = sessionOwner();
    const OutboxBatch* batch = box.take(session);
    // A copy: a request refused at once changes the outbox before the call returns.
    const std::optional<OutboxBatch> sent = batch ? std::optional(*batch) : std::nullopt;
    timeRetries(session);
    tellNotices();
    if (!sent) return;

    const std::int64_t id = sent->id;
    const HeartRateUpload& upload = sent->upload;
    // The server's figure is that of the batch's class, which a reply after its end, or one of a batch of another
    // class, would give the class that runs: the same course may be taught again.
    const std::optional<EndedClass> ofClass =
        filedByThisClass_.contains({upload.begin, upload.rates}) ? std::optional(thisClass()) : std::nullopt;
    // The callback alone holds the attempt, so that a request refused at once ends it at once.
    auto attempt = std::make_shared<UploadAttempt>(
        [this, id](std::optional<ZRError> code, const std::string& msg) { uploadEnded(id, code, msg); });
    const auto storeCalories = [this, ofClass, attempt = std::move(attempt)](
                                   ZRAction, ZRError error, const std::string& msg, const json::Shared& data) {
        attempt->code = error;
        attempt->msg = msg;
        if (error != ZRError_success || !ofClass || !isRunning() || thisClass() != *ofClass) return;
        float burned = 0;
        // With the store's next write, not a write of its own at each batch: the next reply brings it again.
        if (data.view()["burned_calorie"].get(burned)) store().setDouble(key::burnedCalorie, burned);
    };
    ZR::getInstance()->upload_course_hr(upload.student, upload.course, upload.device, upload.phase, upload.interval,
                                        upload.rates, upload.begin, upload.end, storeCalories, &logic_, false);
}

void TaughtClass::timeRetries(UploadOwner session) {
    const Outbox& box = openOutbox();
    const float interval = box.canSend(session) ? retryEverySecond : box.idle() ? 0 : checkEveryMinute;
    if (interval == retryInterval_ && (interval == 0) != logic_.isScheduled(retryTimer)) return;
    retryInterval_ = interval;
    logic_.unschedule(retryTimer);
    if (interval > 0) logic_.schedule(retryTimer, interval, [this](float) { sendNextUpload(); });
}

void TaughtClass::uploadEnded(std::int64_t id, std::optional<ZRError> code, const std::string& msg) {
    // A session that ends says nothing of the batch, which waits for its user to come back.
    UploadEnd end = UploadEnd::unanswered;
    if (code && !LogicMgr::endsSession(*code))
        end = *code == ZRError_success ? UploadEnd::confirmed : UploadEnd::refused;
    const Outbox::Verdict verdict = openOutbox().ended(id, end, code.value_or(ZRError_success));
    // The central filter leaves a refused batch's tip to this, which knows whether the coach heard of it before.
    if (end == UploadEnd::refused && verdict.showTip) logic_.showServerCode(*code, msg);
    if (end != UploadEnd::unanswered) return sendNextUpload();
    // The pause of an unanswered attempt ends on a tick of the retry timer.
    timeRetries(sessionOwner());
    tellNotices();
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

// ---- The outbox

Outbox& TaughtClass::openOutbox() {
    if (outbox_) return *outbox_;
    outboxLife_ = std::make_shared<bool>(true);
    const std::weak_ptr<bool> life = outboxLife_;
    const auto written = [this, life] {
        // On the writer's thread: the main thread sends what may go now.
        engine::Stage::get().post([this, life] {
            if (!life.expired()) outboxWritten();
        });
    };
    outbox_ = Outbox::open(engine::files::writablePath() + outboxFile, Outbox::deviceClock,
                           {.commitsSeen = store().getInt64(key::outboxCommits), .written = written});
    importKeptJournal(*outbox_);
    tellNotices();
    return *outbox_;
}

void TaughtClass::outboxWritten() {
    Outbox& box = openOutbox();
    keepCommitsSeen();
    eraseKeptJournal(box);
    if (afterWrites_ && box.allWritten()) std::exchange(afterWrites_, nullptr)();
    sendNextUpload();
}

void TaughtClass::afterWrites(std::function<void()> then) {
    Outbox& box = openOutbox();
    tellNotices();
    if (box.allWritten()) return then();
    // The coach waits for the last batch's commit as for the server's answer that follows it, and the main thread goes
    // on: the writer's word of it ends the wait.
    afterWrites_ = std::move(then);
    // The coach knows why the end waits: at once while the disk fails, else at the notice of its failure.
    if (writesFailing_) screenHost().addTips(endWaitsForTheDisk);
}

void TaughtClass::keepCommitsSeen() {
    // Each synced commit reaches the store's file with a write of its own, so that a start that finds less tells of
    // it; never a commit that a power cut may take back, which would be told of as lost.
    const std::int64_t synced = outbox_ ? outbox_->syncedCommits() : 0;
    if (synced <= store().getInt64(key::outboxCommits)) return;
    store().setInt(key::outboxCommits, synced);
    store().flush();
}

void TaughtClass::importKeptJournal(Outbox& box) {
    const engine::KeyValueStore& kept = store();
    if (std::ranges::none_of(keptJournalKeys, [&](const char* name) { return kept.has(name); })) return;

    const KeptJournal journal{.unsent = kept.getString(key::uploads),
                              .waiting = kept.getString(key::waitingBatches),
                              .rates = kept.getString(key::samples),
                              .begin = kept.getInt(key::samplesBegin),
                              .end = kept.getInt(key::samplesEnd),
                              .student = kept.getInt(key::samplesStudent),
                              .device = kept.getString(key::samplesDevice),
                              .owner = classOwner(),
                              .course = value(Value::course),
                              .phase = value(Value::phase),
                              .title = title()};
    box.importJournal(journal);
    journalToErase_ = true;
    eraseKeptJournal(box);
}

void TaughtClass::eraseKeptJournal(const Outbox& box) {
    // Until the outbox has them written, the keys are all there is of them; the next start takes them in again.
    if (!journalToErase_ || !box.journalKept()) return;
    journalToErase_ = false;
    const engine::KeyValueStore::Batch oneWrite;
    for (const char* name : keptJournalKeys) store().erase(name);
    store().flush();
}

void TaughtClass::shopsListed(const std::vector<int>& shops) {
    // Before a shop is chosen, the session has its user alone.
    const ZR* api = ZR::getInstance();
    const int user = api->isLogin() ? api->getUserID() : 0;
    if (user <= 0) return;
    Outbox& box = openOutbox();
    std::set<int> lost;
    for (const OutboxBatch& batch : box.batches()) {
        if (batch.owner.user == user && std::ranges::find(shops, batch.owner.shop) == shops.end())
            lost.insert(batch.owner.shop);
    }
    for (int shop : lost) box.ownerGone({.user = user, .shop = shop});
    timeRetries(sessionOwner());
    tellNotices();
}

void TaughtClass::waitForWrites() {
    if (outbox_) outbox_->waitForWrites();
}

void TaughtClass::tellNotices() {
    if (!outbox_) return;
    for (const OutboxNotice& notice : outbox_->takeNotices()) {
        if (const auto* givenUp = std::get_if<BatchGivenUp>(&notice)) {
            // A class of several members gives up every batch of nobody in particular; the coach hears of them once,
            // all together, when the class ends.
            if (givenUp->reason == GiveUpReason::severalMembers && givenUp->course == value(Value::course) &&
                isRunning()) {
                GroupLoss& loss = groupLosses_[givenUp->course];
                loss.title = givenUp->title;
                loss.rates += givenUp->rates;
                continue;
            }
            tellGivenUp(givenUp->course, givenUp->title, givenUp->rates);
        } else if (const auto* setAside = std::get_if<OutboxSetAside>(&notice)) {
            tips_.emplace_back(setAside->laterVersion ? outboxOfALaterVersion : outboxSetAside);
        } else if (const auto* lost = std::get_if<OutboxCommitsLost>(&notice)) {
            tips_.emplace_back(outboxLost);
            // Told once: from now on the store counts with the database that there is.
            store().setInt(key::outboxCommits, std::max(lost->held, outbox_->syncedCommits()));
            store().flush();
        } else if (std::holds_alternative<OutboxWritesFailing>(notice)) {
            writesFailing_ = true;
            // An end that waits for the disk says why.
            tips_.emplace_back(afterWrites_ ? endWaitsForTheDisk : outboxNotWritten);
        } else if (std::holds_alternative<OutboxWritesRecovered>(notice)) {
            // Writes that succeed again need no word: the outbox's log line says so.
            writesFailing_ = false;
        }
    }
    // What the class gave up for nobody in particular, once it no longer runs.
    for (auto loss = groupLosses_.begin(); loss != groupLosses_.end();) {
        if (isRunning() && loss->first == value(Value::course)) {
            ++loss;
            continue;
        }
        tellGivenUp(loss->first, loss->second.title, loss->second.rates);
        loss = groupLosses_.erase(loss);
    }
    showNextTip();
}

void TaughtClass::tellGivenUp(int course, const std::string& title, int rates) {
    tips_.push_back(title.empty() ? engine::format(ratesOfCourseGivenUp, course, rates)
                                  : engine::format(ratesGivenUp, title.c_str(), rates));
}

void TaughtClass::showNextTip() {
    // A tip covers the one before it: each waits for the one on the screen to go.
    if (tips_.empty() || logic_.isScheduled(tipTimer)) return;
    screenHost().addTips(tips_.front());
    tips_.pop_front();
    logic_.schedule(
        tipTimer, tipSeconds,
        [this](float) {
            logic_.unschedule(tipTimer);
            showNextTip();
        },
        0);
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
