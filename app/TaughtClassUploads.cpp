#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "api/ZR.h"
#include "app/LogicMgr.h"
#include "app/ScreenHost.h"
#include "app/TaughtClass.h"
#include "app/TaughtClassKeys.h"
#include "platform/engine/Files.h"
#include "platform/engine/Format.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Stage.h"

// The class's outbox side: its batches, their uploads and retries, what the outbox tells the coach, and the taking in
// of what the store kept before the outbox.

namespace {

using namespace taughtClass;
using Value = TaughtClass::Value;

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

// ---- Its batches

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
