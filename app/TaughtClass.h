#pragma once

// The class that is taught on this device.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "api/ZRTypes.h"
#include "app/Outbox.h"
#include "model/Courses.h"
#include "platform/engine/Geometry.h"

class LogicMgr;

/// The class that the coach teaches on this device, from the choice of its course to its end: its state, its members,
/// its clock, its chart, its heart rates and the batches of them that the server has not taken yet. It writes its state
/// to the key/value store, and its rates, its chart and their batches to the `Outbox`, as they change, and it alone
/// changes them: the screens ask it. A kill keeps what the outbox had committed, which is every rate but those of the
/// last moments before it; nothing is sent before it is committed. Every end goes through `end`, which first makes the
/// rates not yet in a batch one of the class, and so does a change of its members or its phase. What the outbox gives
/// up, or cannot keep, the coach is shown a line of.
///
/// A part of `LogicMgr`, whose scene runs its timers and whose requester sends its batches. Main thread only.
class TaughtClass {
public:
    enum class State {
        /// No class: none has begun since the last ended. A course may have been chosen for the next.
        none,
        /// A phase has begun: the clock runs and heart rates are taken.
        running,
        /// The server has been asked to end it and has not answered yet; heart rates are still taken. Stored as
        /// running,
        /// so that a kill meanwhile leaves the class running.
        ending,
        /// The server has ended its coach's session while it ran. It goes on, with its clock, its rates and its strap,
        /// until the next sign-in.
        kept,
    };

    /// The ways in which a class ends, each with what it does besides ending the class.
    enum class End {
        /// The server took its end, or no longer has the class: the strap is let go.
        finished,
        /// Its coach signed out: its settings and the stored strap are forgotten.
        signedOut,
        /// Another coach signed in, or its coach has lost its shop: as a sign-out, and the strap of a running class is
        /// let go.
        left,
    };

    /// What the class keeps besides its rates, a number each; 0 while none is stored.
    enum class Value {
        course,
        /// A `RunningType`.
        runningType,
        /// An `ActionType`. The first phase starts the class.
        phase,
        /// The seconds of the class, and of its current phase.
        allTime,
        waveTime,
        chartHeight,
        /// The target zone, which places the chart's band.
        excellentUpper,
        excellentLow,
        /// At and beyond these the phone vibrates.
        dangerousUpper,
        dangerousLow,
        /// A `NeedDevice`.
        needDevice,
        /// Heart rates per batch.
        uploadNumber,
    };

    explicit TaughtClass(LogicMgr& logic);
    TaughtClass(const TaughtClass&) = delete;
    TaughtClass& operator=(const TaughtClass&) = delete;

    // ---- Its state

    State state() const;
    /// Whether a phase has begun and the class has not ended: running, ending or kept.
    bool isRunning() const;
    /// The shop of the class when its coach is signed in, which the session must be in; else 0.
    int shop() const;

    // ---- Before its start and while it runs

    /// Makes the course the next to be taught, with its members, title, limits and need of a strap. False while a class
    /// runs, which keeps its own, and for a course without members.
    bool prepare(const StudentClassItem& course);
    /// The ids of its members, kept with the class from its start: a restart knows whom the rates are for.
    const std::vector<int>& members() const;
    /// The members as the server has them now; the rates not yet in a batch are theirs too.
    void setMembers(const std::vector<StudentItem>& students);

    int value(Value value) const;
    void setValue(Value value, int number);
    std::string title() const;
    void setTitle(const std::string& title);
    float calories() const;
    void setCalories(float calories);
    /// The moment up to which the clock has counted; now, when none is stored.
    int clockStamp() const;
    void setClockStamp(int stamp);

    // ---- Its clock

    /// Starts the clock, which ticks every second.
    void startClock();
    /// Stops it and sets it back to 0.
    void stopClock();
    void tick();
    /// Adds the time spent in the background to a running class.
    void setForeground(bool foreground);
    /// Reopens a class that was running when the process ended, and sends what the server has not confirmed.
    void restart();

    // ---- Its heart rates

    /// A rate from the strap; taken only while a phase runs.
    void take(int bpm);
    /// Makes the buffered heart rates a batch and empties the buffer. The batch is kept for the session that the class
    /// started in until the server confirms it, or it is given up (`Outbox`). While the class lacks its one member or
    /// its device, the batch waits until it has them; a class of several members sends none.
    void batch();
    /// The rates that this run of the class has taken since the last batch, and the date of the first of them.
    const std::vector<int>& buffer() const;
    int bufferBegin() const;
    void setBufferBegin(int stamp);
    /// The chart of the latest heart rates, oldest first.
    const std::vector<engine::Vec2>& chart() const { return hPointArray_; }
    void setChart(std::vector<engine::Vec2> points) { hPointArray_ = std::move(points); }
    /// Forgets what is in memory alone and reads the class from the store again, as a start of the app does.
    void reload();

    // ---- Its end

    /// The server is asked to end the class: the rates so far become a batch, and those that come until it answers are
    /// still taken.
    void beginEnd();
    /// The server refused the end or did not answer: the class runs on with the rates taken meanwhile.
    void endRefused();
    /// Runs `then` once the outbox has committed all that it was handed, at once when it has: the end of a class goes
    /// to the server only with its last batch kept. The main thread does not wait for the disk meanwhile; while the
    /// disk takes no writes the coach is told why the end waits.
    void afterWrites(std::function<void()> then);
    /// Ends the class in the way given. The rates not yet in a batch first become one of the class, and what still
    /// waits for a member or a device is given up.
    void end(End how);
    /// The server has ended the session of `coach`; a running class goes on until the next sign-in.
    void keepFor(int coach);
    /// At a sign-in of `user`: a kept class goes on for its own coach and ends for another.
    void claim(int user);

    // ---- Its batches

    /// The heart rates on their way to the server, opened at the first need, once the files have their place.
    const Outbox& outbox() { return openOutbox(); }
    /// The shops that the signed-in user has now, as the server listed them: the batches of the user's other shops can
    /// never go, and are given up.
    void shopsListed(const std::vector<int>& shops);
    /// Returns once the outbox has written all that it was handed; for the background.
    void waitForWrites();
    /// Whether the outbox is writing what it was handed, which will soon be committed.
    bool isWriting() const { return outbox_ && outbox_->writing(); }

private:
    // The clock
    /// `flush` writes them to the disk at once.
    void advanceClock(int seconds, int now, bool flush);
    /// Stamps the date and the boot clock of now, from which the time away is counted.
    void stampClock(int now);
    void addTimeAway();
    void watchForStall();
    void addChartPoint(int bpm);
    /// The first phase: the class belongs to the session and the members of now.
    void begin();
    /// The one member whom the rates are for; 0 while there is none, or several.
    int onlyMember() const;

    // The rates and their batches, in the outbox.
    Outbox& openOutbox();
    /// Takes in, once, the batches and the buffer that the key/value store kept before the outbox, and clears their
    /// keys once the outbox has them written (`eraseKeptJournal`).
    void importKeptJournal(Outbox& outbox);
    void eraseKeptJournal(const Outbox& outbox);
    /// The class that runs, as the outbox records its end.
    EndedClass thisClass() const;
    /// Who wears the strap in the class that runs, as far as it knows.
    Wearer wearer() const;
    /// The class's wearer for the batches of its own course; no one for those of another.
    Wearer wearerOf(int course) const;
    /// Makes the buffer a batch: this run's with the class's phase, member and device of now and the span until now;
    /// a buffer that an earlier run kept as it was kept.
    void fileBuffer();
    /// The user and the shop signed in; unknown while nobody is.
    UploadOwner sessionOwner() const;
    /// The session that the class started in, which all its batches belong to, also those taken while nobody is signed
    /// in or after a sign-in of another.
    UploadOwner classOwner() const;
    /// Sends the oldest batch of the session that may go, unless one is on its way; the next follows its end.
    void sendNextUpload();
    /// Ticks every second while a batch of the session can go, every minute while the outbox holds others whose day
    /// may pass, and not at all while it holds none.
    void timeRetries(UploadOwner session);
    /// `code` is the server's, or none when no reply came.
    void uploadEnded(std::int64_t id, std::optional<ZRError> code, const std::string& msg);
    /// The whole seconds since the first rate of `buffer`, on the boot clock.
    static int secondsOf(const OutboxBuffer& buffer);
    /// Shows the coach a line for each of the outbox's notices, one at a time.
    void tellNotices();
    void showNextTip();
    void tellGivenUp(int course, const std::string& title, int rates);
    void keepMembers();
    /// A commit of the outbox: what waits for it goes on.
    void outboxWritten();
    /// Writes the outbox's synced commits to the store once they are more than it holds.
    void keepCommitsSeen();

    LogicMgr& logic_;
    bool ending_ = false;
    /// Read from the store when first asked for.
    mutable std::optional<std::vector<int>> members_;
    std::vector<engine::Vec2> hPointArray_;
    /// The rates that the chart shows, which the outbox keeps for a restart.
    std::deque<int> chartRates_;
    /// The batches that the class that runs has filed in this run, by the date of their first rate and their rates:
    /// only the server's figures for these are the class's.
    std::set<std::pair<int, std::string>> filedByThisClass_;
    std::unique_ptr<Outbox> outbox_;
    /// Lives as long as the outbox, for the writer's word that it has committed.
    std::shared_ptr<bool> outboxLife_;
    std::function<void()> afterWrites_;
    bool writesFailing_ = false;
    /// The store's lines of before are taken in, and their keys wait for the outbox's commit of them.
    bool journalToErase_ = false;
    /// Whether the outbox's buffer holds rates of this run: one that it read from its database is a batch of its own.
    bool bufferIsThisRuns_ = false;
    /// The retry timer's interval; 0 while it is not scheduled.
    float retryInterval_ = 0;
    /// The lines that wait for the one on the screen.
    std::deque<std::string> tips_;
    /// The rates of nobody in particular that a class of several members gave up, told once it ends.
    struct GroupLoss {
        std::string title;
        int rates = 0;
    };
    std::map<int, GroupLoss> groupLosses_;
    bool backgroundSaved_ = false;
    /// The kept class's coach is signed in again, and its clock has run on meanwhile: the screen is only shown again.
    bool goesOn_ = false;
    /// The heart rates taken since the clock started, and as many as at the tick before.
    std::size_t samplesTaken_ = 0;
    std::size_t lastSampleCount_ = 0;
    int stallTicks_ = 0;
};
