#include "app/Outbox.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "app/OutboxDatabase.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Format.h"

namespace {

double pause(int inARow) {
    return std::min(Outbox::firstPause * std::exp2(std::min(inARow - 1, 8)), Outbox::lastPause);
}

}  // namespace

GiveUpReasonNames namesOf(GiveUpReason reason) {
    // No default: a reason without its case does not build.
    switch (reason) {
        case GiveUpReason::gone:
            return {"gone", "the server refused them three times: the class or the member is gone"};
        case GiveUpReason::refused: return {"refused", "the server refused them for a day"};
        case GiveUpReason::unsent: return {"unsent", "their session did not come back for a day"};
        case GiveUpReason::ownerGone: return {"owner gone", "their user no longer has their shop"};
        case GiveUpReason::noWearer: return {"no wearer", "they never had both their member and their device"};
        case GiveUpReason::severalMembers:
            return {"several members", "they were taken for nobody in particular in a class of several"};
        case GiveUpReason::unreadable: return {"unreadable", "their row in the database could not be read"};
    }
    return {};
}

std::optional<GiveUpReason> reasonNamed(std::string_view stored) {
    // The reasons are numbered from 0 without a gap: the first without a name lies past the last.
    for (int value = 0;; ++value) {
        const auto reason = static_cast<GiveUpReason>(value);
        const char* name = namesOf(reason).stored;
        if (*name == '\0') return {};
        if (stored == name) return reason;
    }
}

HeartRateUpload OutboxBuffer::upload() const {
    const std::int64_t milliseconds = (std::int64_t{seconds} + 1) * 1000;
    return {.student = student,
            .course = course,
            .device = device,
            .phase = phase,
            .interval = rates.empty() ? 0 : static_cast<int>(milliseconds / std::ssize(rates)),
            .rates = numberList::joined(rates),
            .begin = begin,
            .end = static_cast<int>(
                std::min<std::int64_t>(std::int64_t{begin} + seconds, std::numeric_limits<int>::max()))};
}

Outbox::ClockReading Outbox::deviceClock() {
    return {.boot = engine::clock::bootSeconds(), .bootId = engine::clock::bootId(), .date = engine::clock::unixTime()};
}

double Outbox::elapsed(const OutboxStamp& stamp, const ClockReading& now) {
    // Without a name for the start of the device, a boot clock that is behind may be a new start's.
    if (!stamp.bootId.empty() && stamp.bootId == now.bootId && now.boot >= stamp.boot) return now.boot - stamp.boot;
    return static_cast<double>(std::max<std::int64_t>(0, now.date - stamp.date));
}

std::unique_ptr<Outbox> Outbox::open(const std::string& path, Clock clock, Options options) {
    Contents read;
    auto database = std::make_unique<OutboxDatabase>(path, read, std::move(options));
    return std::unique_ptr<Outbox>(new Outbox(std::move(clock), std::move(read), std::move(database)));
}

Outbox::Outbox(Clock clock, Contents contents) : Outbox(std::move(clock), std::move(contents), nullptr) {}

Outbox::Outbox(Clock clock, Contents contents, std::unique_ptr<OutboxDatabase> database)
    : clock_(std::move(clock)),
      batches_(std::move(contents.batches)),
      buffer_(std::move(contents.buffer)),
      endedClass_(contents.endedClass),
      chart_(std::move(contents.chart)),
      journalTakenIn_(contents.journalTakenIn),
      database_(std::move(database)),
      changes_(std::make_unique<OutboxTransaction>()) {
    const ClockReading reading = clock_();
    // A new database starts its time now; a kept one goes on from where its last commit left it.
    const double passed = contents.stamp ? contents.stamp->elapsed + elapsed(*contents.stamp, reading) : 0;
    stamp_ = {.elapsed = passed, .boot = reading.boot, .bootId = reading.bootId, .date = reading.date};
    for (const OutboxBatch& batch : batches_) lastId_ = std::max(lastId_, batch.id);
}

Outbox::~Outbox() = default;

Outbox::OneCommit::OneCommit(Outbox& outbox) : outbox_(outbox) {
    ++outbox_.openCommits_;
}

Outbox::OneCommit::~OneCommit() {
    if (--outbox_.openCommits_ == 0) outbox_.commit();
}

double Outbox::now() const {
    return stampNow().elapsed;
}

OutboxStamp Outbox::stampNow() const {
    // No process outlives a start of the device: its boot clock is all that it needs, whatever the date does.
    ClockReading reading = clock_();
    return {.elapsed = stamp_.elapsed + std::max(0.0, reading.boot - stamp_.boot),
            .boot = reading.boot,
            .bootId = std::move(reading.bootId),
            .date = reading.date};
}

// ---- The buffer

void Outbox::keepBuffer(OutboxBuffer buffer) {
    if (buffer.rates.empty()) {
        if (!buffer_) return;
        buffer_.reset();
    } else {
        buffer_ = std::move(buffer);
    }
    changes_->buffer = buffer_;
    commit();
}

void Outbox::fileBuffer(const Wearer& wearer) {
    if (!buffer_) return;
    const OneCommit oneCommit(*this);
    const OutboxBuffer buffer = *std::exchange(buffer_, std::nullopt);
    changes_->buffer = std::optional<OutboxBuffer>();
    addBatchOf(buffer, wearer);
}

OutboxBatch& Outbox::addBatchOf(const OutboxBuffer& buffer, const Wearer& wearer) {
    OutboxBatch& batch = add({.state = OutboxState::waiting,
                              .owner = buffer.owner,
                              .title = buffer.title,
                              .upload = buffer.upload(),
                              .since = now()});
    seat(batch, wearer);
    put(batch);
    // A batch is what a power cut must not take back.
    changes_->durable = true;
    return batch;
}

bool Outbox::seatWaiting(const Wearer& wearer) {
    const OneCommit oneCommit(*this);
    bool ready = false;
    for (OutboxBatch& batch : batches_) {
        if (batch.state != OutboxState::waiting || batch.upload.course != wearer.course) continue;
        const OutboxBatch before = batch;
        seat(batch, wearer);
        if (batch == before) continue;
        ready |= batch.state == OutboxState::ready;
        put(batch);
    }
    return ready;
}

void Outbox::endClass(const Wearer& wearer, std::optional<EndedClass> ended) {
    const OneCommit oneCommit(*this);
    fileBuffer(wearer);
    seatWaiting(wearer);
    for (OutboxBatch& batch : batches_) {
        if (batch.state == OutboxState::waiting) giveUp(batch, GiveUpReason::noWearer, 0);
    }
    if (ended) {
        endedClass_ = ended;
        changes_->endedClass = ended;
    }
    if (!chart_.empty()) keepChart({});
    changes_->durable = true;
    // The class's WAL goes into the database, and leaves no megabytes behind.
    changes_->checkpoint = true;
}

void Outbox::keepChart(std::vector<int> rates) {
    if (rates == chart_) return;
    chart_ = std::move(rates);
    changes_->chart = chart_;
    commit();
}

void Outbox::seat(OutboxBatch& batch, const Wearer& wearer) {
    if (batch.state != OutboxState::waiting) return;
    HeartRateUpload& upload = batch.upload;
    // The device is worn by one person: the rates of nobody in particular say nothing about a group.
    if (upload.student == 0 && wearer.several) return giveUp(batch, GiveUpReason::severalMembers, 0);
    if (upload.student == 0) upload.student = wearer.student;
    if (upload.device.empty()) upload.device = wearer.device;
    if (upload.student == 0 || upload.device.empty()) return;
    batch.state = OutboxState::ready;
    batch.since = now();
}

// ---- Sending

const OutboxBatch* Outbox::take(UploadOwner session) {
    adopt(session);
    giveUpExpired(session);
    commit();
    const OutboxBatch* batch = next(session);
    if (batch) onItsWay_ = batch->id;
    return batch;
}

const OutboxBatch* Outbox::next(UploadOwner session) const {
    const double time = now();
    if (!session.known() || onItsWay_ != 0 || time < retryAt_) return nullptr;
    const auto found = std::ranges::find_if(batches_, [&](const OutboxBatch& batch) {
        return batch.state == OutboxState::ready && batch.owner == session && batch.notBefore <= time;
    });
    // In their order: the next waits for its row to be committed, which takes a moment.
    return found == batches_.end() || !committed(*found) ? nullptr : &*found;
}

Outbox::Verdict Outbox::ended(std::int64_t id, UploadEnd end, int code) {
    if (onItsWay_ == id) onItsWay_ = 0;
    const double time = now();
    if (end == UploadEnd::unanswered) {
        retryAt_ = time + pause(++unansweredInARow_);
        return {};
    }
    // The server has answered: it can be reached again.
    unansweredInARow_ = 0;
    retryAt_ = 0;
    OutboxBatch* batch = find(id);
    if (!batch || batch->state != OutboxState::ready) return {};

    if (end == UploadEnd::confirmed) {
        erase(id);
        commit();
        return {};
    }
    const Verdict verdict{.showTip = batch->refusals == 0};
    if (batch->refusals == 0) batch->firstRefusal = time;
    batch->code = code;
    const bool lastTry =
        ++batch->refusals >= triesForARefusal && (code == goneCode || time - batch->firstRefusal >= aDay);
    if (lastTry) {
        giveUp(*batch, code == goneCode ? GiveUpReason::gone : GiveUpReason::refused, code);
    } else {
        batch->notBefore = time + pause(batch->refusals);
        put(*batch);
    }
    commit();
    return verdict;
}

void Outbox::resetPause() {
    unansweredInARow_ = 0;
    retryAt_ = 0;
}

void Outbox::ownerGone(UploadOwner owner) {
    if (!owner.known()) return;
    for (OutboxBatch& batch : batches_) {
        if (batch.state != OutboxState::givenUp && batch.owner == owner && !onItsWay(batch)) {
            giveUp(batch, GiveUpReason::ownerGone, batch.code);
        }
    }
    commit();
}

bool Outbox::holds(UploadOwner owner) const {
    return owner.known() && std::ranges::any_of(batches_, [&](const OutboxBatch& batch) {
               return batch.state != OutboxState::givenUp && batch.owner == owner;
           });
}

bool Outbox::canSend(UploadOwner session) const {
    return session.known() && std::ranges::any_of(batches_, [&](const OutboxBatch& batch) {
               return batch.state == OutboxState::ready && (batch.owner == session || !batch.owner.known());
           });
}

bool Outbox::committed(const OutboxBatch& batch) const {
    // What leaves the device is in the database first: a batch that the server took is never sent again as another.
    if (!database_) return true;
    // A change within a `OneCommit` is not even handed yet.
    if (changes_->whole || changes_->batches.contains(batch.id)) return false;
    const auto change = unwritten_.find(batch.id);
    return change == unwritten_.end() || change->second <= database_->written();
}

bool Outbox::allWritten() const {
    return !database_ || (changes_->empty() && database_->written() >= lastHanded_);
}

bool Outbox::writing() const {
    return database_ && database_->writing();
}

std::int64_t Outbox::commits() const {
    return database_ ? database_->commits() : 0;
}

std::int64_t Outbox::syncedCommits() const {
    return database_ ? database_->syncedCommits() : 0;
}

bool Outbox::idle() const {
    return std::ranges::all_of(batches_, [](const OutboxBatch& batch) { return batch.state == OutboxState::givenUp; });
}

void Outbox::adopt(UploadOwner owner) {
    if (!owner.known()) return;
    for (OutboxBatch& batch : batches_) {
        if (batch.state == OutboxState::givenUp || batch.owner.known()) continue;
        batch.owner = owner;
        put(batch);
    }
}

void Outbox::giveUpExpired(UploadOwner session) {
    const double time = now();
    for (OutboxBatch& batch : batches_) {
        if (batch.state == OutboxState::givenUp || onItsWay(batch)) continue;
        if (batch.state == OutboxState::waiting) {
            if (time - batch.since >= aDay) giveUp(batch, GiveUpReason::noWearer, 0);
            continue;
        }
        // The session's own batches are tried, and their refusals decide; an attempt that gets no answer says that
        // the server cannot be reached, which passes.
        if (batch.owner == session && session.known()) continue;
        const double from = batch.refusals > 0 ? batch.firstRefusal : batch.since;
        if (time - from >= aDay) {
            giveUp(batch, batch.refusals > 0 ? GiveUpReason::refused : GiveUpReason::unsent, batch.code);
        }
    }
}

void Outbox::giveUp(OutboxBatch& batch, GiveUpReason reason, int code) {
    const HeartRateUpload& upload = batch.upload;
    engine::log(
        "The %d heart rates of member %d in class %d from %d to %d are given up: %s (refused %d times, last "
        "with code %d)",
        numberList::count(upload.rates), upload.student, upload.course, upload.begin, upload.end, namesOf(reason).said,
        batch.refusals, code);
    batch.state = OutboxState::givenUp;
    batch.reason = reason;
    batch.code = code;
    put(batch);
}

// ---- Notices

std::vector<OutboxNotice> Outbox::takeNotices() {
    std::vector<OutboxNotice> notices;
    if (database_) {
        for (OutboxNotice& notice : database_->takeNotices()) {
            if (auto* late = std::get_if<OutboxReadLate>(&notice)) {
                takeIn(std::move(late->contents));
            } else {
                notices.push_back(std::move(notice));
            }
        }
    }
    std::erase_if(batches_, [&](const OutboxBatch& batch) {
        if (batch.state != OutboxState::givenUp) return false;
        notices.push_back(BatchGivenUp{.course = batch.upload.course,
                                       .title = batch.title,
                                       .rates = numberList::count(batch.upload.rates),
                                       .reason = batch.reason,
                                       .code = batch.code,
                                       .owner = batch.owner});
        changes_->batches[batch.id] = std::nullopt;
        return true;
    });
    commit();
    return notices;
}

void Outbox::takeIn(Contents read) {
    // Its batches' times go on from the database's, which counted before this start.
    if (read.stamp) {
        const double offset = read.stamp->elapsed + elapsed(*read.stamp, clock_()) - now();
        for (OutboxBatch& batch : batches_) {
            batch.since += offset;
            if (batch.refusals > 0) batch.firstRefusal += offset;
            if (batch.notBefore > 0) batch.notBefore += offset;
        }
        if (retryAt_ > 0) retryAt_ += offset;
        stamp_.elapsed += offset;
    }
    // What a run of before took in from the journal is there already.
    if (read.journalTakenIn) {
        std::erase_if(batches_, [&](const OutboxBatch& batch) {
            return std::ranges::find(imported_, batch.id) != imported_.end();
        });
    }
    imported_.clear();
    if (!read.batches.empty() || read.buffer) {
        // Its batches are older than any of this run, which are not committed and so not on their way: all are
        // numbered again, in that order.
        std::deque<OutboxBatch> ours = std::exchange(batches_, std::move(read.batches));
        lastId_ = 0;
        for (OutboxBatch& batch : batches_) batch.id = ++lastId_;
        // As after a restart, the buffer of before is a batch of its own.
        if (read.buffer) addBatchOf(*read.buffer, {});
        for (OutboxBatch& batch : ours) add(std::move(batch));
        onItsWay_ = 0;
    }
    if (!endedClass_) endedClass_ = read.endedClass;
    journalTakenIn_ = journalTakenIn_ || read.journalTakenIn;
    if (chart_.empty()) chart_ = std::move(read.chart);
    engine::log("The outbox takes in its database, which could not be read before: %zu batches", batches_.size());

    OutboxTransaction whole{
        .buffer = buffer_, .endedClass = endedClass_, .chart = chart_, .durable = true, .whole = true};
    for (const OutboxBatch& batch : batches_) whole.batches[batch.id] = batch;
    *changes_ = std::move(whole);
    commit();
}

// ---- The journal of before

void Outbox::importJournal(const KeptJournal& kept) {
    if (journalTakenIn_) return;
    journalTakenIn_ = true;
    const double time = now();
    const std::int64_t date = clock_().date;
    const auto takeIn = [&](std::string_view lines, OutboxState state) {
        const UploadJournal journal = UploadJournal::decode(lines);
        for (const UploadJournal::Entry& entry : journal.entries()) {
            OutboxBatch& batch = add({.state = state,
                                      .owner = entry.owner,
                                      .title = entry.upload.course == kept.course ? kept.title : "",
                                      .upload = entry.upload,
                                      .refusals = entry.refusals,
                                      .since = time});
            if (entry.refusals > 0) {
                // The date of the first refusal is trusted this once, and for a day at most; a line of before dates
                // has its day from now.
                const std::int64_t ago =
                    entry.firstRefusal > 0 ? std::clamp<std::int64_t>(date - entry.firstRefusal, 0, std::int64_t(aDay))
                                           : 0;
                batch.firstRefusal = time - static_cast<double>(ago);
            }
            if (batch.state == OutboxState::waiting && batch.upload.student != 0 && !batch.upload.device.empty()) {
                batch.state = OutboxState::ready;
            }
            imported_.push_back(batch.id);
            put(batch);
        }
    };
    takeIn(kept.unsent, OutboxState::ready);
    takeIn(kept.waiting, OutboxState::waiting);
    auto rates = numberList::read(kept.rates);
    if (!rates) engine::log("The heart rates that the store kept are no list of numbers: they are given up");
    if (rates && !rates->empty()) {
        OutboxBuffer buffer{.owner = kept.owner,
                            .course = kept.course,
                            .title = kept.title,
                            .phase = kept.phase,
                            .student = kept.student,
                            .device = kept.device,
                            .begin = kept.begin,
                            .seconds = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{kept.end} - kept.begin, 0,
                                                                                 std::numeric_limits<int>::max()))};
        buffer.rates = std::move(*rates);
        // As after any restart, the rates that were no batch yet are a batch of their own.
        imported_.push_back(addBatchOf(buffer, {}).id);
    }
    // Its mark goes with the outbox's time, also when no line could be read.
    changes_->stamp = OutboxStamp{};
    changes_->durable = true;
    commit();
    journalHanded_ = lastHanded_;
}

bool Outbox::journalKept() const {
    // A database read late, or one that took the place of a damaged one, holds it once the whole is written.
    return journalTakenIn_ && (!database_ || database_->written() >= journalHanded_);
}

void Outbox::waitForWrites() {
    if (database_) database_->waitForWrites();
}

// ---- Rows and their changes

OutboxBatch* Outbox::find(std::int64_t id) {
    const auto found = std::ranges::find(batches_, id, &OutboxBatch::id);
    return found == batches_.end() ? nullptr : &*found;
}

OutboxBatch& Outbox::add(OutboxBatch batch) {
    batch.id = ++lastId_;
    return batches_.emplace_back(std::move(batch));
}

void Outbox::put(const OutboxBatch& batch) {
    changes_->batches[batch.id] = batch;
}

void Outbox::erase(std::int64_t id) {
    std::erase_if(batches_, [&](const OutboxBatch& batch) { return batch.id == id; });
    changes_->batches[id] = std::nullopt;
}

void Outbox::commit() {
    if (openCommits_ > 0 || changes_->empty()) return;
    OutboxTransaction transaction = std::exchange(*changes_, {});
    if (!database_) return;
    // The time is kept with the batches, whose times it is; a rate alone needs none.
    if (!transaction.batches.empty() || transaction.endedClass || transaction.whole || transaction.stamp) {
        transaction.stamp = stampNow();
    }
    transaction.journalTakenIn = journalTakenIn_;
    std::vector<std::int64_t> changed;
    for (const auto& [id, batch] : transaction.batches) {
        if (batch) changed.push_back(id);
    }
    lastHanded_ = database_->hand(std::move(transaction));
    const std::uint64_t written = database_->written();
    std::erase_if(unwritten_, [&](const auto& change) { return change.second <= written; });
    for (std::int64_t id : changed) unwritten_[id] = lastHanded_;
}
