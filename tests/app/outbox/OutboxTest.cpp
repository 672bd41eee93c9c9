/*
 * Checks how the outbox carries heart rates from a class to the server, each once. The usual path
 * is keepBuffer(), fileBuffer(), a commit, take(), and ended() with what became of the attempt;
 * batches given up come out through takeNotices(). The first half runs this in memory and moves a
 * TestClock by hand to reach pauses and age limits. The second half opens a database in a
 * temporary folder, damages it, makes the disk fail or kills the process, and reopens it to see
 * what was kept. An outbox has to be closed before its file is opened again, and the clock it
 * reads has to outlive it.
 */
#include "app/Outbox.h"

#include <gmock/gmock.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "base/StringUtils.h"
#include "tests/support/Children.h"
#include "tests/support/FaultyDisk.h"
#include "tests/support/TempFolder.h"

using namespace testing;

namespace {

constexpr UploadOwner coach{.user = 1, .shop = 1};
constexpr int course = 34;
constexpr double aDay = Outbox::aDay;

/// The clocks that the outbox reads, which pass only when a test says so.
struct TestClock {
    // Boot time in seconds, which counts within the start named by bootId. The date is in seconds
    // too, but tests move it on its own to act as a user who sets the calendar.
    double boot = 5000;
    std::string bootId = "first start";
    std::int64_t date = 1798588800;

    void pass(double seconds) {
        // The date loses part seconds: pass(4.9) and then pass(0.1) move the boot clock by 5 s and
        // the date by 4. A test that relies on the date has to pass whole seconds.
        boot += seconds;
        date += static_cast<std::int64_t>(seconds);
    }
    /// The device starts again, some time after the process ended.
    void restartDevice(double after) {
        // The boot clock falls back from 5000 or more to 20 under a new name, so a stamp of before
        // can be measured by the date alone.
        boot = 20;
        bootId += " again";
        date += static_cast<std::int64_t>(after);
    }
    Outbox::Clock clock() {
        // The function holds a pointer to this object, so the TestClock must be declared before
        // the outbox that uses it and must not be moved while that outbox lives.
        return [this] { return Outbox::ClockReading{.boot = boot, .bootId = bootId, .date = date}; };
    }
};

OutboxBuffer bufferOf(std::vector<int> rates, int student = 12, const std::string& device = "Strap 1",
                      UploadOwner owner = coach) {
    // Rates are a second apart, so their span is one less than their number: {70, 71} covers 1 s.
    // The size is read here because the return statement moves the list away.
    const int seconds = static_cast<int>(rates.size()) - 1;
    return {.owner = owner,
            .course = course,
            .title = "Spinning",
            .phase = 1,
            .student = student,
            .device = device,
            .rates = std::move(rates),
            .begin = 100,
            .seconds = seconds};
}

void fileBatch(Outbox& outbox, std::vector<int> rates, UploadOwner owner = coach, int student = 12,
               const std::string& device = "Strap 1") {
    // This buffer takes the place of one that is already held. A test that wants both a batch and
    // an open buffer therefore calls fileBatch() first and keepBuffer() after it. The seat passed
    // to fileBuffer() names the course alone, so the member and the device are those of the
    // buffer.
    outbox.keepBuffer(bufferOf(std::move(rates), student, device, owner));
    outbox.fileBuffer({.course = course});
}

/// The rates of the batch that may go once what was filed is committed, or "-".
std::string next(Outbox& outbox, UploadOwner session = coach) {
    // An uncommitted batch may not go, so without this wait the answer would depend on how far the
    // writer had come. next() just looks: asking again gives the same batch, where take() marks it
    // as on its way.
    outbox.waitForWrites();
    const OutboxBatch* batch = outbox.next(session);
    return batch ? batch->upload.rates : "-";
}

/// The batch that goes now, once what was filed is committed; 0 for none.
std::int64_t take(Outbox& outbox, UploadOwner session = coach) {
    // Ids of batches start above 0, which leaves 0 free to mean none. Until ended() is called with
    // the id, a further take() gives nothing.
    outbox.waitForWrites();
    const OutboxBatch* batch = outbox.take(session);
    return batch ? batch->id : 0;
}

std::vector<BatchGivenUp> givenUp(Outbox& outbox) {
    std::vector<BatchGivenUp> told;
    // takeNotices() empties the list, and notices of other kinds are dropped here. A test that
    // needs those as well has to call takeNotices() itself.
    for (const OutboxNotice& notice : outbox.takeNotices()) {
        if (const auto* given = std::get_if<BatchGivenUp>(&notice)) told.push_back(*given);
    }
    return told;
}

std::vector<std::string> ratesOf(const Outbox& outbox) {
    // Shows the batches in their order as memory holds them, including those that are not
    // committed, on pause or still without a device.
    std::vector<std::string> rates;
    for (const OutboxBatch& batch : outbox.batches()) rates.push_back(batch.upload.rates);
    return rates;
}

// ---- The rules

TEST(OutboxTest, TimeThatHasPassedIsTheBootClocksWithinAStartOfTheDeviceAndTheDatesAcrossStarts) {
    // The 50 s in the stamp must not show up in a result: elapsed() gives the time since the stamp
    // was made. In the first three cases that is 1100 - 1000 = 100, even with the date a year
    // ahead. Under another boot name the difference of the dates counts, and a negative one
    // becomes 0. A boot clock of 30 under the name "a" is behind the stamp's 1000, so the name
    // cannot be relied on and the date decides again.
    const OutboxStamp stamp{.elapsed = 50, .boot = 1000, .bootId = "a", .date = 1798588800};
    const struct {
        const char* name;
        Outbox::ClockReading now;
        double passed;
    } cases[] = {
        {"the same start", {.boot = 1100, .bootId = "a", .date = 1798588800 + 100}, 100},
        {"the date set a year on", {.boot = 1100, .bootId = "a", .date = 1798588800 + 366 * 86400}, 100},
        {"the date set back", {.boot = 1100, .bootId = "a", .date = 1798588800 - 86400}, 100},
        {"a new start of the device", {.boot = 30, .bootId = "b", .date = 1798588800 + 500}, 500},
        {"a new start with the date set back", {.boot = 30, .bootId = "b", .date = 1798588800 - 500}, 0},
        {"a system that names no start", {.boot = 30, .bootId = "", .date = 1798588800 + 500}, 500},
        {"the same name and a boot clock behind", {.boot = 30, .bootId = "a", .date = 1798588800 + 500}, 500},
    };
    for (const auto& [name, now, passed] : cases) EXPECT_EQ(Outbox::elapsed(stamp, now), passed) << name;
    // Two empty names are equal but do not prove the same start. Comparing them as names would
    // give 100 from the boot clocks instead of the 7 from the dates.
    OutboxStamp unnamed = stamp;
    unnamed.bootId = "";
    EXPECT_EQ(Outbox::elapsed(unnamed, {.boot = 1100, .bootId = "", .date = 1798588800 + 7}), 7);
}

TEST(OutboxTest, ARefusalThatMayPassIsTriedOnTheBackOffForADayOfTimeThatHasPassedWhateverTheDate) {
    const struct {
        const char* name;
        int code;
        /// Moves the date after the first refusal.
        std::int64_t dateMoved;
        const char* bootId;
        int refusals;
        double atLeast, atMost;
    } cases[] = {
        {"the class or the member is gone", 1004, 0, "a start", 3, 15, 15},
        {"try again later", 3, 0, "a start", 0, aDay, aDay + 60},
        {"another code", 1301, 0, "a start", 0, aDay, aDay + 60},
        {"the date set two days on", 3, 2 * 86400, "a start", 0, aDay, aDay + 60},
        {"the date set a year back", 3, -365 * 86400, "a start", 0, aDay, aDay + 60},
        {"the date set on where the system names no start", 3, 2 * 86400, "", 0, aDay, aDay + 60},
    };
    for (const auto& [name, code, dateMoved, bootId, refusals, atLeast, atMost] : cases) {
        TestClock clock{.bootId = bootId};
        Outbox outbox(clock.clock());
        fileBatch(outbox, {70, 71});
        // No time passes between this reading and the first refusal, so ages measured from here
        // are ages since that refusal.
        const double first = outbox.now();
        int tips = 0, refused = 0;
        // The limit of three days ends the loop for a batch that is never given up, and the check
        // of idle() below then reports it.
        while (!outbox.idle() && outbox.now() - first < 3 * aDay) {
            if (next(outbox) == "-") {
                clock.pass(1);
                continue;
            }
            // showTip is added up over all the tries. The sum of 1 expected below means that the
            // user sees one tip for a batch, however often it is refused in its day.
            tips += outbox.ended(take(outbox), UploadEnd::refused, code).showTip;
            // Moved once, after the time of the first refusal has been noted. The boot clock stays
            // as it is, so an outbox that measured the day by the date would give up almost at
            // once in the case of two days on, and a year late in the other. This holds for a run
            // whose system names no start too, since the run itself has seen the boot clock go on.
            if (++refused == 1) clock.date += dateMoved;
        }
        const double at = outbox.now() - first;
        EXPECT_TRUE(outbox.idle()) << name;
        // 0 leaves the number of refusals open. With code 1004 there are exactly three, at 0 s, 5
        // s and 15 s, which is where the age of 15 comes from.
        if (refusals != 0) {
            EXPECT_EQ(refused, refusals) << name;
        }
        EXPECT_GE(refused, Outbox::triesForARefusal) << name;
        EXPECT_GE(at, atLeast) << name;
        // Giving up happens at a refusal and not by a timer. The first refusal after a full day
        // can come up to one pause later, and the longest pause is 60 s.
        EXPECT_LE(at, atMost) << name;
        EXPECT_EQ(tips, 1) << name;
        const std::vector<BatchGivenUp> told = givenUp(outbox);
        ASSERT_EQ(told.size(), 1u) << name;
        EXPECT_EQ(told[0], (BatchGivenUp{.course = course,
                                         .title = "Spinning",
                                         .rates = 2,
                                         .reason = code == 1004 ? GiveUpReason::gone : GiveUpReason::refused,
                                         .code = code,
                                         .owner = coach}))
            << name;
        EXPECT_TRUE(outbox.batches().empty()) << name;
    }

    // The pauses between the tries double from 5 s to a minute, and hold up no other batch.
    TestClock clock;
    Outbox outbox(clock.clock());
    fileBatch(outbox, {70});
    std::vector<double> pauses;
    // Each round refuses 70, then sends a new 71 at once to show that the pause belongs to 70
    // alone. The 71 is confirmed and gone before the waiting is measured, so what next() finds
    // afterwards is 70 again.
    for (int refusal = 0; refusal < 6; ++refusal) {
        outbox.ended(take(outbox), UploadEnd::refused, 3);
        fileBatch(outbox, {71});
        EXPECT_EQ(next(outbox), "71") << refusal;
        outbox.ended(take(outbox), UploadEnd::confirmed, 0);
        // The loop below stops at 61 s, so a pause that went on doubling to 80 would be recorded
        // as 61 and fail the comparison.
        const double from = outbox.now();
        while (next(outbox) == "-" && outbox.now() - from <= 60) clock.pass(1);
        pauses.push_back(outbox.now() - from);
    }
    EXPECT_THAT(pauses, ElementsAre(5, 10, 20, 40, 60, 60));
}

TEST(OutboxTest, EachEndOfAnAttemptDecidesWhatGoesNext) {
    const struct {
        const char* name;
        UploadEnd end;
        const char* atOnce;
        const char* inFiveSeconds;
        std::size_t kept;
    } cases[] = {
        {"confirmed", UploadEnd::confirmed, "71", "71", 1},
        // No connection, a time-out, a status, no envelope or an ended session: all wait, in order.
        {"unanswered", UploadEnd::unanswered, "-", "70", 2},
        // The server read it and would not take it: the next goes at once.
        {"refused", UploadEnd::refused, "71", "70", 2},
    };
    // With 70 and 71 filed, the two columns tell a pause of the whole outbox from a pause of one
    // batch. Unanswered holds back both, so "-" and then 70. Refused holds back 70 alone, so 71
    // goes at once, and 70 comes first again after 5 s because it keeps its place in the order.
    for (const auto& [name, end, atOnce, inFiveSeconds, kept] : cases) {
        TestClock clock;
        Outbox outbox(clock.clock());
        fileBatch(outbox, {70});
        fileBatch(outbox, {71});
        const std::int64_t sent = take(outbox);
        // One at a time.
        EXPECT_EQ(take(outbox), 0) << name;
        EXPECT_TRUE(outbox.ended(sent, end, 5).showTip == (end == UploadEnd::refused)) << name;
        EXPECT_EQ(next(outbox), atOnce) << name;
        // Looks just before the end of the 5 s pause and again exactly at it, so the batch may go
        // at 5 s and not after it.
        clock.pass(4.9);
        EXPECT_EQ(next(outbox), atOnce) << name;
        clock.pass(0.1);
        EXPECT_EQ(next(outbox), inFiveSeconds) << name;
        EXPECT_EQ(outbox.batches().size(), kept) << name;
    }
}

TEST(OutboxTest, UnansweredAttemptsPauseLongerEachTimeUpToAMinuteAndAReplyEndsThePause) {
    TestClock clock;
    Outbox outbox(clock.clock());
    fileBatch(outbox, {70});
    std::vector<double> pauses;
    // No answer is given in between, so the pause doubles from attempt to attempt: 5, 10, 20, 40,
    // and then 60 where 80 would follow.
    for (int attempt = 0; attempt < 7; ++attempt) {
        outbox.ended(take(outbox), UploadEnd::unanswered, 0);
        const double from = outbox.now();
        while (next(outbox) == "-") clock.pass(1);
        pauses.push_back(outbox.now() - from);
    }
    EXPECT_THAT(pauses, ElementsAre(5, 10, 20, 40, 60, 60, 60));

    // A refusal is an answer: the next unanswered attempt pauses 5 s again.
    fileBatch(outbox, {71});
    // This takes 70, the older batch. Its refusal ends the long pause of 60 s, and 71 may go at
    // once.
    outbox.ended(take(outbox), UploadEnd::refused, 5);
    EXPECT_EQ(next(outbox), "71");
    outbox.ended(take(outbox), UploadEnd::unanswered, 0);
    // Two pauses run here, both of 5 s: that of 70 for its refusal and that of the outbox for the
    // unanswered 71. When both are over, 70 comes first by its order.
    clock.pass(4);
    EXPECT_EQ(next(outbox), "-");
    clock.pass(1);
    EXPECT_EQ(next(outbox), "70");

    // A session that comes back lets them go at once.
    outbox.ended(take(outbox), UploadEnd::unanswered, 0);
    EXPECT_EQ(next(outbox), "-");
    // Ends the pause of the outbox. The pause of 70 for its refusal is over already, so nothing
    // else holds it back.
    outbox.resetPause();
    EXPECT_EQ(next(outbox), "70");
}

TEST(OutboxTest, ABatchGoesOnlyInTheSessionOfItsUserAndShopAndBatchesOfNobodyTakeTheFirst) {
    constexpr UploadOwner otherCoach{.user = 2, .shop = 1}, otherShop{.user = 1, .shop = 2};
    TestClock clock;
    Outbox outbox(clock.clock());
    fileBatch(outbox, {70}, coach);
    fileBatch(outbox, {80}, otherCoach);
    fileBatch(outbox, {90}, otherShop);
    // User and shop must both match. A session without a user gets nothing, and neither does the
    // right user with shop 0.
    const struct {
        UploadOwner session;
        const char* sent;
    } cases[] = {
        {coach, "70"},
        {otherCoach, "80"},
        {otherShop, "90"},
        {{}, "-"},
        {{.user = 3, .shop = 1}, "-"},
        {{.user = 1, .shop = 0}, "-"},
    };
    for (const auto& [session, sent] : cases) {
        EXPECT_EQ(next(outbox, session), sent) << session.user << " " << session.shop;
        // holds() and canSend() agree here because no batch is on pause and none lacks a device.
        EXPECT_EQ(outbox.holds(session), std::string(sent) != "-") << session.user << " " << session.shop;
        EXPECT_EQ(outbox.canSend(session), std::string(sent) != "-") << session.user << " " << session.shop;
    }

    // Rates kept before batches had owners go in the first session that there is, and in no other.
    fileBatch(outbox, {60}, {});
    // Asking does not bind the batch to a session: user 3 could send it, yet it goes to another
    // session further down.
    EXPECT_TRUE(outbox.canSend({.user = 3, .shop = 1}));
    EXPECT_FALSE(outbox.canSend({}));
    EXPECT_EQ(take(outbox, {}), 0);
    // Confirms 90, the batch of this session that was filed first. The batch without an owner is
    // next in the same session.
    outbox.ended(take(outbox, otherShop), UploadEnd::confirmed, 0);
    EXPECT_EQ(next(outbox, otherShop), "60");
    // Removes 70, the last batch that the coach owns. Although 60 was filed without an owner, it
    // is no longer offered to the coach, as it has gone over to the session of the other shop.
    outbox.ended(take(outbox, coach), UploadEnd::confirmed, 0);
    EXPECT_EQ(next(outbox, coach), "-");
}

TEST(OutboxTest, EveryBatchThatCannotGoIsGivenUpAfterADayOrAtOnceWhenItNeverCanAndEachIsTold) {
    // Static, so that the lambdas below can use it without a capture.
    static constexpr UploadOwner lostShop{.user = 1, .shop = 9};
    const auto elsewhere = [](Outbox& outbox, TestClock&) { fileBatch(outbox, {70, 71, 72}, lostShop); };
    const auto noDevice = [](Outbox& outbox, TestClock&) { fileBatch(outbox, {70, 71, 72}, coach, 12, ""); };
    const auto refusedOnce = [](Outbox& outbox, TestClock& clock) {
        fileBatch(outbox, {70, 71, 72});
        // The day runs from this refusal. The 10 s that pass after it are why the case below has
        // aDay - 10 left, and its reason and code are those of this refusal even though the
        // session is gone.
        outbox.ended(take(outbox), UploadEnd::refused, 3);
        // The coach goes, and with the coach the session.
        clock.pass(10);
    };
    const struct {
        const char* name;
        std::function<void(Outbox&, TestClock&)> make;
        UploadOwner session;
        /// Seconds until it is given up; 0 at once when the outbox hears of it, and -1 for never.
        double after;
        std::function<void(Outbox&)> hear;
        GiveUpReason reason;
        int code;
    } cases[] = {
        {"another session's", elsewhere, coach, aDay, {}, GiveUpReason::unsent, 0},
        {"nobody signed in", elsewhere, {}, aDay, {}, GiveUpReason::unsent, 0},
        {"its shop is lost", elsewhere, coach, 0, [](Outbox& outbox) { outbox.ownerGone(lostShop); },
         GiveUpReason::ownerGone, 0},
        {"refused, and its session gone", refusedOnce, {}, aDay - 10, {}, GiveUpReason::refused, 3},
        {"no device", noDevice, coach, aDay, {}, GiveUpReason::noWearer, 0},
        {"no device when the class ends", noDevice, coach, 0,
         [](Outbox& outbox) { outbox.endClass({.course = course, .student = 12}); }, GiveUpReason::noWearer, 0},
        {"nobody in particular in a class of several",
         [](Outbox& outbox, TestClock&) {
             fileBatch(outbox, {70, 71, 72}, coach, 0);
         },
         coach, 0, [](Outbox& outbox) { outbox.seatWaiting({.course = course, .several = true, .device = "Strap 1"}); },
         GiveUpReason::severalMembers, 0},
        // The server cannot be reached, which passes: the session's own batch waits for it.
        {"unanswered for two days",
         [](Outbox& outbox, TestClock& clock) {
             fileBatch(outbox, {70, 71, 72});
             // Two days of attempts, a minute apart. As 60 s is the longest pause, each take()
             // finds the batch free to go. Time without an answer does not count towards giving up
             // a batch of the session's own.
             for (int attempt = 0; attempt < 2 * 24 * 60; ++attempt) {
                 clock.pass(60);
                 outbox.ended(take(outbox), UploadEnd::unanswered, 0);
             }
         },
         coach,
         -1,
         {},
         {},
         0},
    };
    for (const auto& [name, make, session, after, hear, reason, code] : cases) {
        TestClock clock;
        Outbox outbox(clock.clock());
        make(outbox, clock);
        if (hear) hear(outbox);
        // For a limit of a day the outbox is asked twice: 1 s before the end, when the batch must
        // still be there, and at the end, when it must be gone. The cases with 0 skip this, so
        // what they heard has to be enough on its own.
        if (after > 0) {
            clock.pass(after - 1);
            take(outbox, session);
            EXPECT_THAT(givenUp(outbox), IsEmpty()) << name;
            EXPECT_FALSE(outbox.idle()) << name;
            clock.pass(1);
        }
        // Asks in the session of the case, as the sender would, so that the outbox gets to judge a
        // batch that this session may not send.
        take(outbox, session);
        const std::vector<BatchGivenUp> told = givenUp(outbox);
        if (after < 0) {
            EXPECT_THAT(told, IsEmpty()) << name;
            EXPECT_THAT(ratesOf(outbox), ElementsAre("70_71_72")) << name;
            continue;
        }
        ASSERT_EQ(told.size(), 1u) << name;
        EXPECT_EQ(told[0].course, course) << name;
        EXPECT_EQ(told[0].title, "Spinning") << name;
        EXPECT_EQ(told[0].rates, 3) << name;
        EXPECT_EQ(told[0].reason, reason) << name;
        EXPECT_EQ(told[0].code, code) << name;
        EXPECT_TRUE(outbox.batches().empty()) << name;
        // The notice was handed out above, and a second look must not repeat it.
        EXPECT_THAT(givenUp(outbox), IsEmpty()) << name;
    }
}

TEST(OutboxTest, TheBufferBecomesOneBatchThatTakesWhatItLacksFromTheClass) {
    TestClock clock;
    Outbox outbox(clock.clock());
    // Ten rates over nine seconds: a rate a second.
    OutboxBuffer buffer = bufferOf({70, 71, 72, 73, 74, 75, 76, 77, 78, 79});
    buffer.seconds = 9;
    outbox.keepBuffer(buffer);
    EXPECT_EQ(outbox.buffer(), buffer);
    // The seat names another member and another strap on purpose. It may fill in what the buffer
    // lacks but must not replace what the buffer knows. The span becomes 100 to 100 + 9 = 109, and
    // 9 s between ten rates make an interval of 1000 ms.
    outbox.fileBuffer({.course = course, .student = 99, .device = "Other strap"});
    EXPECT_EQ(outbox.buffer(), std::nullopt);
    ASSERT_EQ(outbox.batches().size(), 1u);
    // The member and the device that the rates were taken for, however the class is seated since.
    EXPECT_EQ(outbox.batches()[0].upload, (HeartRateUpload{.student = 12,
                                                           .course = course,
                                                           .device = "Strap 1",
                                                           .phase = 1,
                                                           .interval = 1000,
                                                           .rates = "70_71_72_73_74_75_76_77_78_79",
                                                           .begin = 100,
                                                           .end = 109}));

    // Rates of before the member and the strap were known wait for them.
    outbox.keepBuffer(bufferOf({80}, 0, ""));
    // Neither the buffer nor the seat knows a member or a device, so the batch is filed as waiting
    // and not dropped. Sending skips it, as next() shows once the batch before it is confirmed.
    outbox.fileBuffer({.course = course});
    EXPECT_EQ(outbox.batches()[1].state, OutboxState::waiting);
    EXPECT_EQ(next(outbox), "70_71_72_73_74_75_76_77_78_79");
    outbox.ended(take(outbox), UploadEnd::confirmed, 0);
    EXPECT_EQ(next(outbox), "-");
    // This seat fills in member 12 but has no device, so the batch cannot go yet and the result is
    // false. The next seat is of another course and changes nothing. The third finds only the
    // device missing, which is why the batch ends with "Strap 2" and still with member 12, not 13.
    EXPECT_FALSE(outbox.seatWaiting({.course = course, .student = 12}));
    EXPECT_FALSE(outbox.seatWaiting({.course = course + 1, .student = 12, .device = "Strap 2"}));
    EXPECT_TRUE(outbox.seatWaiting({.course = course, .student = 13, .device = "Strap 2"}));
    ASSERT_EQ(outbox.batches().size(), 1u);
    EXPECT_EQ(outbox.batches()[0].upload.student, 12);
    EXPECT_EQ(outbox.batches()[0].upload.device, "Strap 2");
    EXPECT_EQ(next(outbox), "80");

    // A buffer without rates is none, and the end of a class files what there is.
    outbox.keepBuffer(bufferOf({}));
    EXPECT_EQ(outbox.buffer(), std::nullopt);
    outbox.keepBuffer(bufferOf({90}));
    outbox.endClass({.course = course});
    // The 80 was not taken in between, so it stands before the batch that the end of the class
    // made of the buffer.
    EXPECT_THAT(ratesOf(outbox), ElementsAre("80", "90"));
    EXPECT_THAT(givenUp(outbox), IsEmpty());
}

// ---- The database

std::unique_ptr<Outbox> openIn(const TempFolder& folder, TestClock& clock) {
    // The database is locked for the connection that has it open. Tests therefore close one
    // outbox, by the end of a block or by reset(), before they open the next.
    return Outbox::open(folder.path("outbox.db"), clock.clock());
}

/// Runs SQL on the database beside the outbox; empty when it fails.
class Peer {
public:
    /// One that `keepsItsWal` leaves its last transactions in the WAL when it closes, as a process killed would.
    explicit Peer(const std::string& path, bool keepsItsWal = false) {
        sqlite3_open(path.c_str(), &database_);
        // By default the last connection to close copies the WAL into the database and deletes it.
        // Cases that need a change to sit in the WAL alone depend on this switch.
        if (keepsItsWal) sqlite3_db_config(database_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    // The destructor closes the handle, and a copy would close it a second time.
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;
    ~Peer() { sqlite3_close(database_); }
    // Runs several statements separated by semicolons and stops at the first that fails. Those
    // before it have taken effect, unless a transaction of their own says otherwise.
    bool run(const char* sql) { return sqlite3_exec(database_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

private:
    sqlite3* database_ = nullptr;
};

template <class Notice>
int count(const std::vector<OutboxNotice>& notices) {
    // Takes a list that has been fetched already, so notices of several kinds can be counted from
    // one call of takeNotices().
    return static_cast<int>(std::ranges::count_if(
        notices, [](const OutboxNotice& notice) { return std::holds_alternative<Notice>(notice); }));
}

TEST(OutboxTest, WhatTheOutboxHoldsIsThereAfterARestartOfTheAppOrOfTheDeviceAndSoIsItsDay) {
    const TempFolder folder;
    TestClock clock;
    std::deque<OutboxBatch> held;
    HeartRateUpload sent;
    {
        auto outbox = openIn(folder, clock);
        fileBatch(*outbox, {70, 71});
        fileBatch(*outbox, {80});
        // The first batch is confirmed and must not come back in either of the later runs.
        outbox->ended(take(*outbox), UploadEnd::confirmed, 0);
        // Refused three times: a day from the first gives it up at its next refusal.
        for (int refusal = 0; refusal < 3; ++refusal) {
            while (next(*outbox) == "-") clock.pass(1);
            outbox->ended(take(*outbox), UploadEnd::refused, 3);
        }
        fileBatch(*outbox, {90});
        // The app ends while it is on its way.
        outbox->waitForWrites();
        // 80 was refused a moment ago and is in its pause, so the batch that goes here is 90. Its
        // request is kept to be compared after two restarts.
        const OutboxBatch* sending = outbox->take(coach);
        ASSERT_NE(sending, nullptr);
        sent = sending->upload;
        outbox->keepBuffer(bufferOf({100, 101}));
        held = outbox->batches();
        // Only its owner may read it.
        struct stat info {};
        ASSERT_EQ(stat(folder.path("outbox.db").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
    }
    {
        // The same start of the device, half a day later: the boot clock measures the time between
        // the two runs.
        clock.pass(aDay / 2);
        auto outbox = openIn(folder, clock);
        EXPECT_EQ(outbox->batches(), held);
        EXPECT_EQ(outbox->buffer(), bufferOf({100, 101}));
        // Batches made after the restart come after those of before.
        fileBatch(*outbox, {110});
        EXPECT_THAT(ratesOf(*outbox), ElementsAre("80", "90", "110"));
        EXPECT_EQ(next(*outbox), "80");
        // This refusal comes about half a day after the first one, so the batch stays, and it
        // keeps its place in front.
        outbox->ended(take(*outbox), UploadEnd::refused, 3);
        EXPECT_THAT(ratesOf(*outbox), ElementsAre("80", "90", "110"));
    }
    // The device starts again: the date is all there is, and it says that the day is over.
    clock.restartDevice(aDay / 2);
    // The day has now passed in two halves, the second of them known from the date alone because
    // the boot clock begins anew at 20.
    auto outbox = openIn(folder, clock);
    EXPECT_EQ(next(*outbox), "80");
    // The day is over, but the batch is not given up on opening. It gets this one more try, and
    // the refusal of it ends it.
    outbox->ended(take(*outbox), UploadEnd::refused, 3);
    EXPECT_THAT(givenUp(*outbox), ElementsAre(Field(&BatchGivenUp::reason, GiveUpReason::refused)));
    EXPECT_THAT(ratesOf(*outbox), ElementsAre("90", "110"));
    // The batch that was on its way goes again, as the same request.
    ASSERT_NE(outbox->next(coach), nullptr);
    EXPECT_EQ(outbox->next(coach)->upload, sent);
    // Told once: the notice took the row with it.
    outbox.reset();
    EXPECT_THAT(givenUp(*openIn(folder, clock)), IsEmpty());
}

TEST(OutboxTest, TheEndOfAClassIsKeptWithItsLastBatchAlsoInADatabaseMadeBeforeEndsWereKept) {
    const TempFolder folder;
    TestClock clock;
    {
        auto outbox = openIn(folder, clock);
        outbox->keepBuffer(bufferOf({70, 71}));
        // The buffer is filed and the record of the end is written by the same call. The seat's
        // "Strap-1" does not matter, since the buffer names its own device.
        outbox->endClass({.course = course, .student = 12, .device = "Strap-1"},
                         EndedClass{.course = course, .mark = 500});
        // A class that ends without a record of it, as one that never began, leaves the last.
        outbox->endClass({.course = course});
    }
    {
        auto outbox = openIn(folder, clock);
        EXPECT_EQ(outbox->endedClass(), (EndedClass{.course = course, .mark = 500}));
        EXPECT_THAT(ratesOf(*outbox), ElementsAre("70_71"));
    }
    // The first layout had no table for it, nor for the progress of the class.
    ASSERT_TRUE(
        Peer(folder.path("outbox.db")).run("DROP TABLE ended_class; DROP TABLE progress; PRAGMA user_version=1"));
    {
        auto outbox = openIn(folder, clock);
        // The missing tables are added without a notice and without setting the database aside.
        // With its table gone the record of the end is gone too, and a new one can be written as
        // before.
        EXPECT_EQ(outbox->endedClass(), std::nullopt);
        EXPECT_THAT(outbox->takeNotices(), IsEmpty());
        outbox->endClass({.course = course}, EndedClass{.course = course, .mark = 600});
    }
    EXPECT_EQ(openIn(folder, clock)->endedClass(), (EndedClass{.course = course, .mark = 600}));
}

TEST(OutboxTest, AGiveUpIsToldAfterARestartUntilItHasBeenTold) {
    const TempFolder folder;
    TestClock clock;
    {
        auto outbox = openIn(folder, clock);
        // A batch without a device cannot go, and the end of its class gives it up. This run ends
        // without taking the notice, so the notice must be in the database for the next one.
        fileBatch(*outbox, {70}, coach, 12, "");
        outbox->endClass({.course = course});
    }
    auto outbox = openIn(folder, clock);
    EXPECT_THAT(givenUp(*outbox), ElementsAre(Field(&BatchGivenUp::reason, GiveUpReason::noWearer)));
}

TEST(OutboxTest, AKillAtAnyMomentKeepsEachRateOnceAndEachBatchWhole) {
    const TempFolder folder;
    constexpr int batch = 10;
    // Each child takes rates a second apart, a batch each ten, and is killed after a number of them, without a
    // moment for its writer.
    const auto endings = endingsOfSpawned(12, folder.path(), [](int child, const std::string& shared) {
        TestClock clock;
        auto outbox = Outbox::open(shared + std::to_string(child) + ".db", clock.clock());
        OutboxBuffer buffer = bufferOf({});
        // Child 0 takes no rates, child 1 takes 11, child 2 takes 22, child 3 takes 30 and child 4
        // takes 41. The kills thus fall right after a batch is filed as well as one or two rates
        // into the next.
        for (int rate = 1; rate <= 10 * child + child % 3; ++rate) {
            buffer.rates.push_back(rate);
            // Passes the whole buffer so far and not just the new rate. Each call replaces what
            // was kept, so a rate that was both in the old and the new buffer must still count
            // once.
            outbox->keepBuffer(buffer);
            if (rate % batch == 0) {
                outbox->fileBuffer({.course = course});
                buffer.rates.clear();
            }
            clock.pass(1);
        }
        // SIGKILL cannot be caught, so no destructor runs and the database is not closed.
        std::raise(SIGKILL);
    });
    // All twelve must have died by the signal. A child that failed earlier would leave a short
    // list that could still pass the checks below.
    EXPECT_EQ(endings, (std::map<std::string, int>{{"signal 9", 12}}));

    for (int child = 0; child < 12; ++child) {
        TestClock clock;
        auto outbox = Outbox::open(folder.path(std::to_string(child) + ".db"), clock.clock());
        std::vector<int> kept;
        for (const OutboxBatch& filed : outbox->batches()) {
            const std::vector<std::string> each = zr::StringUtils::split(filed.upload.rates, '_');
            EXPECT_EQ(each.size(), std::size_t{batch}) << child;
            for (const std::string& rate : each) kept.push_back(std::stoi(rate));
        }
        // The open buffer is newer than the filed batches, so its rates go at the end.
        if (outbox->buffer()) kept.insert(kept.end(), outbox->buffer()->rates.begin(), outbox->buffer()->rates.end());
        // The first rates, each once, up to where the kill came.
        std::vector<int> first(kept.size());
        // Builds 1, 2, 3 and so on up to the number of rates found. Comparing with it shows a gap,
        // a double and a wrong order alike, without fixing how many rates were saved.
        std::iota(first.begin(), first.end(), 1);
        EXPECT_EQ(kept, first) << child;
        // The last rates may not have been committed when the kill came, so fewer is allowed. More
        // would mean that rates were doubled.
        EXPECT_LE(kept.size(), std::size_t(10 * child + child % 3)) << child;
    }
}

TEST(OutboxTest, ADatabaseThatCannotBeReadIsKeptAsideAndANewOneMade) {
    const TempFolder folder;
    TestClock clock;
    const std::string path = folder.path("outbox.db");
    // A database of the outbox with a batch in it, of several pages.
    {
        auto outbox = openIn(folder, clock);
        // Fifty batches of sixty equal rates, enough for the database to reach past its second
        // page.
        for (int batch = 0; batch < 50; ++batch) fileBatch(*outbox, std::vector<int>(60, 70 + batch));
    }
    // Read after the outbox has closed, when the file holds everything by itself. The size check
    // makes sure that the page written over below, bytes 4096 to 8191, exists.
    const std::string sound = folder.read("outbox.db");
    ASSERT_GT(sound.size(), 8192u);

    // The sound database, changed by another program.
    const auto altered = [&](const char* sql) {
        // The statement is captured by value: it is a parameter of the outer lambda and would be
        // gone by the time the case runs. The folder and the path outlive both.
        return [&, sql] {
            folder.write("outbox.db", sound);
            Peer(path).run(sql);
        };
    };
    const struct {
        const char* name;
        std::function<void()> damage;
    } cases[] = {
        {"junk bytes", [&] { folder.write("outbox.db", std::string(5000, 'x')); }},
        {"a truncated file", [&] { folder.write("outbox.db", sound.substr(0, sound.size() / 2)); }},
        {"a page written over",
         [&] {
             std::string damaged = sound;
             for (std::size_t at = 4096; at < 2 * 4096; ++at) damaged[at] = 'x';
             folder.write("outbox.db", damaged);
         }},
        {"a folder in its place", [&] { folder.run("rm outbox.db && mkdir outbox.db && touch outbox.db/file"); }},
        // Its header says that its schema is of a format that SQLite does not know, which no retry reads.
        {"a schema of an unknown format",
         [&] {
             std::string odd = sound;
             // The SQLite header has its schema format number in the four bytes from offset 44,
             // highest byte first, so this changes the lowest of them.
             odd[47] = 6;
             folder.write("outbox.db", odd);
         }},
        {"another program's database", [&] { Peer(path).run("CREATE TABLE batch (x)"); }},
        {"a layout of another version", altered("PRAGMA user_version=7")},
        {"a table that is not STRICT",
         altered("CREATE TABLE loose AS SELECT * FROM buffer; DROP TABLE buffer; ALTER TABLE loose RENAME TO buffer")},
        {"a view in place of a table",
         altered("DROP TABLE ended_class; CREATE VIEW ended_class AS SELECT 1 AS id, 2 AS course, 3 AS mark")},
        {"a column missing", altered("ALTER TABLE batch DROP COLUMN code")},
        {"a column more that takes no default",
         altered("DROP TABLE progress; CREATE TABLE progress (id INTEGER PRIMARY KEY, commits INTEGER NOT NULL, "
                 "chart TEXT NOT NULL, owner TEXT NOT NULL) STRICT")},
    };
    int number = 0;
    for (const auto& [name, damage] : cases) {
        folder.run("rm -rf outbox.db outbox.db-wal outbox.db-shm");
        // Some cases need a file to be there: the folder case removes it with rm before mkdir, and
        // the other program's case creates its table in the empty database.
        folder.write("outbox.db", "");
        damage();
        // Taken after the damage and before the outbox opens the file, to show later that the file
        // set aside was moved and not changed. A folder has no bytes to compare, so a word stands
        // for it.
        const std::string before = folder.run("test -d outbox.db") ? "folder" : folder.read("outbox.db");
        auto outbox = openIn(folder, clock);
        // The first case gives "outbox.db.unreadable", as number is still 0, the second "-2" after
        // it, the third "-3". Files set aside earlier stay in the folder, since the removal above
        // names just the database, its WAL and its index, so the outbox has to find a free name
        // each time.
        const std::string aside = "outbox.db.unreadable" + (number++ ? "-" + std::to_string(number) : "");
        const std::vector<OutboxNotice> notices = outbox->takeNotices();
        ASSERT_EQ(notices.size(), 1u) << name;
        const auto* told = std::get_if<OutboxSetAside>(&notices[0]);
        ASSERT_NE(told, nullptr) << name;
        EXPECT_EQ(told->aside, folder.path(aside)) << name;
        EXPECT_FALSE(told->why.empty()) << name;
        EXPECT_EQ(folder.run("test -d '" + aside + "'") ? "folder" : folder.read(aside), before) << name;
        EXPECT_TRUE(outbox->batches().empty()) << name;

        // The new database must work at once, and what is filed in it must outlast a restart.
        fileBatch(*outbox, {70});
        outbox.reset();
        EXPECT_THAT(ratesOf(*openIn(folder, clock)), ElementsAre("70")) << name;
    }
    // An empty file is a database that has no tables yet.
    folder.run("rm -rf outbox.db outbox.db-wal outbox.db-shm");
    folder.write("outbox.db", "");
    EXPECT_THAT(openIn(folder, clock)->takeNotices(), IsEmpty());
}

TEST(OutboxTest, ALayoutIsJudgedByWhatSQLiteReportsOfItBeforeAnythingIsWrittenToIt) {
    const TempFolder folder;
    TestClock clock;
    const std::string path = folder.path("outbox.db");
    // A sound database: three batches of fifteen rates, of a class that has ended.
    std::vector<std::string> held;
    {
        auto outbox = openIn(folder, clock);
        // Each batch repeats one number fifteen times, so the three differ and their order can be
        // checked.
        for (int batch = 0; batch < 3; ++batch) fileBatch(*outbox, std::vector<int>(15, 70 + batch));
        outbox->endClass({.course = course}, EndedClass{.course = course, .mark = 500});
        held = ratesOf(*outbox);
    }
    // Read with the outbox closed. The next check confirms that no WAL was left beside it that a
    // copy of this one file would miss.
    const std::string sound = folder.read("outbox.db");
    ASSERT_FALSE(folder.run("test -e outbox.db-wal"));

    enum Judged { read, damaged, laterVersion };
    // The text of the statements that made it, as another program could have written it.
    constexpr char rewritten[] = "PRAGMA writable_schema=ON; UPDATE sqlite_schema SET sql = ";
    // SQLite stores the text of each CREATE statement, and with writable_schema on the peer can
    // edit that text directly. This separates two things that a plain comparison of text would mix
    // up: other spacing or lower case leaves the layout the same, while a missing or added CHECK
    // changes what the tables accept. Extra tables and plain indexes of others are harmless here,
    // but a unique index or a trigger could refuse or change a write.
    const struct {
        const char* name;
        std::string sql;
        Judged judged;
        // Set for cases whose change must be in the WAL and not in the database file, so that
        // judging by the file alone would see the sound layout.
        bool keepsItsWal = false;
    } cases[] = {
        {"its tables written with other spacing",
         std::string(rewritten) + "replace(replace(sql, ', ', ',' || char(10) || '    '), ' (', '(')", read},
        {"its tables written in lower case", std::string(rewritten) + "lower(sql)", read},
        {"a table renamed and back", "ALTER TABLE batch RENAME TO kept; ALTER TABLE kept RENAME TO batch", read},
        {"an index of another program, and its statistics", "CREATE INDEX by_course ON batch (course, state); ANALYZE",
         read},
        {"a table of another program", "CREATE TABLE notes (line TEXT)", read},
        {"no version", "PRAGMA user_version=0", read},
        {"the first layout without a version", "DROP TABLE ended_class; DROP TABLE progress; PRAGMA user_version=0",
         read},
        {"the first layout in lower case",
         std::string(rewritten) + "lower(sql); DROP TABLE ended_class; DROP TABLE progress; PRAGMA user_version=1",
         read},

        {"a later version", "PRAGMA user_version=3", laterVersion},
        {"a later version with a column more",
         "ALTER TABLE batch ADD COLUMN note TEXT NOT NULL DEFAULT ''; PRAGMA user_version=3", laterVersion},
        {"a later version whose WAL holds its last change", "PRAGMA user_version=3", laterVersion, true},

        {"the first layout with a column missing",
         "ALTER TABLE batch DROP COLUMN code; DROP TABLE ended_class; DROP TABLE progress; PRAGMA user_version=1",
         damaged},
        {"a column of another type",
         "DROP TABLE progress; CREATE TABLE progress (id INTEGER PRIMARY KEY CHECK (id = 1),"
         " commits INTEGER NOT NULL, chart BLOB NOT NULL) STRICT",
         damaged},
        {"a table that is not STRICT, in a rollback journal",
         "PRAGMA journal_mode=DELETE; CREATE TABLE loose AS SELECT * FROM outbox; DROP TABLE outbox;"
         " ALTER TABLE loose RENAME TO outbox",
         damaged},
        {"a table missing", "DROP TABLE ended_class", damaged},
        {"a table missing, whose WAL holds the change", "DROP TABLE progress", damaged, true},
        {"a check missing", std::string(rewritten) + "replace(sql, ' CHECK (id = 1)', '') WHERE name = 'buffer'",
         damaged},
        {"a check more",
         std::string(rewritten) + "replace(sql, 'rates TEXT NOT NULL', 'rates TEXT NOT NULL CHECK (rates > 0)')"
                                  " WHERE name = 'batch'",
         damaged},
        {"a unique index of another program", "CREATE UNIQUE INDEX one_a_course ON batch (course, rates)", damaged},
        {"a trigger of another program", "CREATE TRIGGER kept AFTER DELETE ON batch BEGIN SELECT 1; END", damaged},
        // No table of that name could be made beside it.
        {"the first layout with an index under the name of a table that it lacks",
         "DROP TABLE ended_class; DROP TABLE progress; CREATE INDEX Progress ON batch (course); PRAGMA user_version=1",
         damaged},
    };
    for (const auto& [name, sql, judged, keepsItsWal] : cases) {
        folder.run("rm -f outbox.db*");
        folder.write("outbox.db", sound);
        ASSERT_TRUE(Peer(path, keepsItsWal).run(sql.c_str())) << name;
        // Makes sure that the case is what its name says: the change is in a WAL where it should
        // be and in the file itself elsewhere.
        ASSERT_EQ(folder.run("test -s outbox.db-wal"), keepsItsWal) << name;
        const std::string before = folder.read("outbox.db"), walBefore = folder.read("outbox.db-wal");
        {
            auto outbox = openIn(folder, clock);
            const std::vector<OutboxNotice> notices = outbox->takeNotices();
            if (judged == read) {
                // Every rate of it reaches the server.
                EXPECT_THAT(notices, IsEmpty()) << name;
                // The rates must all be there in their order, and the first must be free to go,
                // which also shows that the database takes writes.
                EXPECT_EQ(ratesOf(*outbox), held) << name;
                EXPECT_EQ(next(*outbox), held[0]) << name;
            } else {
                ASSERT_EQ(notices.size(), 1u) << name;
                const auto* told = std::get_if<OutboxSetAside>(&notices[0]);
                ASSERT_NE(told, nullptr) << name;
                // Both kinds are set aside, but a database of a later version is told apart from a
                // damaged one, since the first is sound for the app that wrote it.
                EXPECT_EQ(told->laterVersion, judged == laterVersion) << name << ": " << told->why;
                // Kept as it was, its WAL too.
                const std::string aside = told->aside.substr(folder.path().size());
                EXPECT_TRUE(folder.read(aside) == before) << name;
                EXPECT_TRUE(folder.read(aside + "-wal") == walBefore) << name;
                EXPECT_TRUE(outbox->batches().empty()) << name;
            }
            fileBatch(*outbox, {90});
        }
        // A database that was read goes on with its three batches and the new one after them. One
        // that was set aside leaves a new database with just the new batch.
        std::vector<std::string> kept = judged == read ? held : std::vector<std::string>{};
        kept.emplace_back("90");
        EXPECT_EQ(ratesOf(*openIn(folder, clock)), kept) << name;
        folder.run("rm -f outbox.db.unreadable*");
    }
}

TEST(OutboxTest, AWriteThatFailsIsKeptInMemoryUnsentTriedAgainAndToldOnceAsItFailsAndOnceAsItLands) {
    const TempFolder folder;
    TestClock clock;
    FaultyDisk disk;
    auto outbox = openIn(folder, clock);
    // Committed while the disk still works, so this batch may go later although the writes after
    // it fail.
    fileBatch(*outbox, {70});
    outbox->waitForWrites();
    disk.full = true;
    fileBatch(*outbox, {80});
    outbox->waitForWrites();
    fileBatch(*outbox, {90});
    // Takes 70 and confirms it. Its removal cannot be written now, but it is gone from the list in
    // memory, where the two unwritten batches remain.
    outbox->ended(take(*outbox), UploadEnd::confirmed, 0);
    EXPECT_THAT(ratesOf(*outbox), ElementsAre("80", "90"));
    // Nothing goes that a kill could take back: the server would get it again under another span.
    EXPECT_EQ(next(*outbox), "-");
    EXPECT_FALSE(outbox->allWritten());
    std::vector<OutboxNotice> notices = outbox->takeNotices();
    // Several writes have failed by now, and the user is told of it once.
    EXPECT_EQ(count<OutboxWritesFailing>(notices), 1);
    EXPECT_EQ(count<OutboxWritesRecovered>(notices), 0);

    disk.full = false;
    // next() waits for the writer, which now gets through what it had kept, and 80 may go because
    // it is committed.
    EXPECT_EQ(next(*outbox), "80");
    notices = outbox->takeNotices();
    EXPECT_EQ(count<OutboxWritesFailing>(notices), 0);
    EXPECT_EQ(count<OutboxWritesRecovered>(notices), 1);
    // These two remove 80 and 90, so that the last check can expect an empty database.
    outbox->ended(take(*outbox), UploadEnd::confirmed, 0);
    outbox->ended(take(*outbox), UploadEnd::confirmed, 0);
    EXPECT_THAT(ratesOf(*outbox), IsEmpty());
    outbox->waitForWrites();
    // A kill while nothing could be written loses what was not written, and nothing of it was sent.
    disk.full = true;
    fileBatch(*outbox, {100});
    EXPECT_EQ(next(*outbox), "-");
    // The disk must still be full when the outbox closes. If it were freed first, the outbox could
    // write the batch on its way out, and no kill would have been shown.
    outbox.reset();
    disk.full = false;
    EXPECT_THAT(ratesOf(*openIn(folder, clock)), IsEmpty());
}

TEST(OutboxTest, AFailureOfTheMomentAtTheStartLeavesTheDatabaseWhichIsTakenInOnceItCanBeRead) {
    const TempFolder folder;
    TestClock clock;
    const struct {
        const char* name;
        // A pointer to a member lets one loop switch on a different fault of the disk in each
        // case.
        std::atomic<bool> FaultyDisk::*fault;
    } cases[] = {
        {"another process holds it", &FaultyDisk::busy},
        {"no descriptor is left", &FaultyDisk::noDescriptors},
        {"it cannot be read", &FaultyDisk::unreadable},
    };
    // Counts the tries of the three cases together, 100 at most. A database that never opens again
    // makes the checks fail and does not hang the test.
    int made = 0;
    for (const auto& [name, fault] : cases) {
        folder.run("rm -f outbox.db*");
        {
            auto outbox = openIn(folder, clock);
            // Written without a fault: one batch and an open buffer, which are what the later run
            // has to take in.
            fileBatch(*outbox, {70});
            outbox->keepBuffer(bufferOf({75}));
        }
        // Made after the block above, so the first run saw a working disk, and before the outboxes
        // below, so it outlives them.
        FaultyDisk disk;
        disk.*fault = true;
        auto outbox = openIn(folder, clock);
        // Meanwhile the class goes on in memory, and sends nothing.
        fileBatch(*outbox, {80});
        outbox->keepBuffer(bufferOf({90}));
        EXPECT_EQ(next(*outbox), "-") << name;
        // Other notices are allowed at this point. What matters is that a database that is merely
        // out of reach for now is not taken for a damaged one, which would leave its rates behind
        // in a file set aside.
        EXPECT_THAT(outbox->takeNotices(), Each(Not(VariantWith<OutboxSetAside>(_)))) << name;
        EXPECT_FALSE(folder.run("ls outbox.db.unreadable*")) << name;

        disk.*fault = false;
        // Once it opens, what it held goes first: its batches, then the rates that it had not filed, then this run's.
        while (outbox->batches().size() < 3 && made++ < 100) {
            outbox->waitForWrites();
            outbox->takeNotices();
        }
        // The buffer of the earlier run becomes the batch 75, because this run has a buffer of its
        // own, 90, which stays open. The 80 was filed first in time by this process but still
        // comes after what the database held.
        EXPECT_THAT(ratesOf(*outbox), ElementsAre("70", "75", "80")) << name;
        EXPECT_EQ(outbox->buffer(), bufferOf({90})) << name;
        EXPECT_EQ(next(*outbox), "70") << name;
        outbox.reset();
        // Reads the merged list back from the file, so the merging must have been written and not
        // just done in memory.
        auto again = openIn(folder, clock);
        EXPECT_THAT(ratesOf(*again), ElementsAre("70", "75", "80")) << name;
        EXPECT_EQ(again->buffer(), bufferOf({90})) << name;
    }
}

TEST(OutboxTest, ARowThatCannotBeReadIsGivenUpAloneAndTold) {
    const TempFolder folder;
    TestClock clock;
    // What another program wrote over the second batch and the buffer.
    const struct {
        const char* name;
        const char* batch;
        const char* buffer;
    } cases[] = {
        {"rates that are no list", "rates = '80_x'", "rates = '+100'"},
        {"a negative count", "refusals = -1", "seconds = -1"},
        // The next refusal could not be counted.
        {"a count without room after it", "refusals = 2147483647", "rates = ''"},
        {"an id that this code never gives", "id = 0", "rates = ''"},
        // A batch made after it would take the next id, which is past the largest.
        {"an id without room after it", "id = 9223372036854775807", "rates = ''"},
    };
    // The changes are made by SQL behind the outbox's back, and each value fits its column's type.
    // So it is the reading that must refuse them: 2147483647 is the largest int and
    // 9223372036854775807 the largest 64-bit integer, and adding one to either would overflow.
    for (const auto& [name, batch, buffer] : cases) {
        folder.run("rm -f outbox.db*");
        {
            auto outbox = openIn(folder, clock);
            for (int rate : {70, 80, 90}) fileBatch(*outbox, {rate, rate + 1});
            outbox->keepBuffer(bufferOf({100}));
        }
        {
            Peer peer(folder.path("outbox.db"));
            // The row is found by its rates, "80_81", the middle one of three. Losing it must not
            // take the batch before it or after it along.
            ASSERT_TRUE(peer.run(("UPDATE batch SET " + std::string(batch) + " WHERE rates = '80_81'").c_str()));
            ASSERT_TRUE(peer.run(("UPDATE buffer SET " + std::string(buffer)).c_str()));
        }
        // A buffer with no rates is no buffer, so nothing is lost with it and nothing is told. The
        // damaged ones held the one rate 100, and that loss has to be told.
        const bool bufferLost = std::string_view(buffer) != "rates = ''";
        {
            auto outbox = openIn(folder, clock);
            EXPECT_THAT(ratesOf(*outbox), ElementsAre("70_71", "90_91")) << name;
            EXPECT_EQ(outbox->buffer(), std::nullopt) << name;
            // The count of 2 also holds for '80_x', where the second entry is no number: it is
            // told how many entries were lost, not how many could be read.
            const auto unreadable = AllOf(Field(&BatchGivenUp::course, course), Field(&BatchGivenUp::rates, 2),
                                          Field(&BatchGivenUp::reason, GiveUpReason::unreadable));
            const auto bufferUnreadable =
                AllOf(Field(&BatchGivenUp::title, "Spinning"), Field(&BatchGivenUp::rates, 1));
            if (bufferLost) {
                EXPECT_THAT(givenUp(*outbox), ElementsAre(unreadable, bufferUnreadable)) << name;
            } else {
                EXPECT_THAT(givenUp(*outbox), ElementsAre(unreadable)) << name;
            }
            // Filed after the bad row is gone. In the cases with a changed id this shows that the
            // new batch gets an id of its own that a restart can read.
            fileBatch(*outbox, {110});
        }
        // Told once: the rows are gone.
        auto outbox = openIn(folder, clock);
        EXPECT_THAT(outbox->takeNotices(), IsEmpty()) << name;
        // The two sound batches and the new one are in their order after the restart, so the new
        // id sorts after the old ones.
        EXPECT_THAT(ratesOf(*outbox), ElementsAre("70_71", "90_91", "110")) << name;
    }
}

TEST(OutboxTest, TheDatabaseIsLockedForItsOneConnectionAndUsesNoSharedMemory) {
    const TempFolder folder;
    TestClock clock;
    FaultyDisk disk;
    // A WAL index of before that cannot be written is not even read.
    folder.write("outbox.db-shm", std::string(32768, '\0'));
    folder.run("chmod 0400 outbox.db-shm");
    // Opens although the index file beside the database is read-only. With the connection holding
    // its lock for good, the WAL index can live in the memory of the process.
    auto outbox = openIn(folder, clock);
    fileBatch(*outbox, {70});
    EXPECT_EQ(next(*outbox), "70");
    EXPECT_EQ(disk.sharedMemoryMaps, 0);
    // Opened while the outbox still has the database, so even a plain read by another connection
    // is turned away.
    Peer peer(folder.path("outbox.db"));
    EXPECT_FALSE(peer.run("SELECT count(*) FROM batch"));
}

TEST(OutboxTest, CommitsSurviveAKillUnsyncedAndTheDiskIsSyncedAtBatchesAndEndsOnly) {
    const TempFolder folder;
    TestClock clock;
    FaultyDisk disk;
    auto outbox = openIn(folder, clock);
    // Makes the database and its tables, with the syncs that belong to that, and waits until it is
    // done. The counter is set to zero after it, so that it measures the class alone.
    outbox->keepChart({1});
    outbox->waitForWrites();
    // Made once, as every database is.
    disk.syncs = 0;
    OutboxBuffer buffer = bufferOf({});
    // A class of 300 rates in batches of ten, a commit a rate.
    for (int rate = 1; rate <= 300; ++rate) {
        buffer.rates.push_back(rate);
        outbox->keepBuffer(buffer);
        outbox->keepChart({rate});
        if (rate % 10 == 0) {
            outbox->fileBuffer({.course = course});
            buffer.rates.clear();
        }
        // Five rates have been committed and no batch has been filed yet, so the disk must not
        // have been synced. Commits without a sync outlast the end of the process, but not a loss
        // of power.
        if (rate == 5) {
            outbox->waitForWrites();
            EXPECT_EQ(disk.syncs, 0);
        }
        // Waiting after each rate keeps the writer from joining several rates into one commit,
        // which would make the count of syncs say little.
        outbox->waitForWrites();
    }
    const std::int64_t before = outbox->commits();
    // Filing, the record of the end and whatever else the end writes must land together, so that a
    // kill cannot leave a class half ended.
    outbox->endClass({.course = course}, EndedClass{.course = course, .mark = 1});
    outbox->waitForWrites();
    // The end is one commit, and empties the WAL.
    EXPECT_EQ(outbox->commits(), before + 1);
    EXPECT_EQ(folder.read("outbox.db-wal"), "");
    // A sync a batch, and a few for the WAL's copies into the database.
    EXPECT_GE(disk.syncs, 30);
    // The class files 300 / 10 = 30 batches, so fewer than 30 syncs would leave a batch unsynced.
    // The room up to 40 is far below the 300 that a sync for each rate would take.
    EXPECT_LE(disk.syncs, 40);
}

TEST(OutboxTest, AStartThatFindsFewerCommitsThanTheAppSawTellsThatRatesWereLost) {
    const TempFolder folder;
    TestClock clock;
    std::int64_t seen = 0;
    std::string database, wal;
    {
        auto outbox = openIn(folder, clock);
        fileBatch(*outbox, {70});
        outbox->waitForWrites();
        // The files as a kill would leave them: the last batches are in the WAL alone.
        database = folder.read("outbox.db");
        // This batch and the buffer after it are written while the outbox stays open, so they are
        // in the WAL and not in the copy of the database taken above.
        fileBatch(*outbox, {80});
        outbox->keepBuffer(bufferOf({90}));
        outbox->waitForWrites();
        // The number that the app would remember outside the database. It counts the commits in
        // the WAL too.
        seen = outbox->commits();
        wal = folder.read("outbox.db-wal");
        ASSERT_FALSE(wal.empty());
    }
    // Opens the files as the case left them, counts the notices of lost commits, and closes the
    // outbox again on return, so that the next case can replace the files.
    const auto lost = [&](const Outbox::Options& options) {
        auto outbox = Outbox::open(folder.path("outbox.db"), clock.clock(), options);
        return count<OutboxCommitsLost>(outbox->takeNotices());
    };
    const struct {
        const char* name;
        std::function<void()> lose;
        int told;
    } cases[] = {
        {"the WAL whole", [&] { folder.write("outbox.db-wal", wal); }, 0},
        {"the WAL deleted", [&] { folder.run("rm outbox.db-wal"); }, 1},
        {"the WAL cut in a frame", [&] { folder.write("outbox.db-wal", wal.substr(0, wal.size() / 2)); }, 1},
        {"the WAL junk", [&] { folder.write("outbox.db-wal", std::string(wal.size(), 'x')); }, 1},
        {"the database deleted", [&] { folder.run("rm outbox.db outbox.db-wal"); }, 1},
    };
    for (const auto& [name, lose, told] : cases) {
        folder.run("rm -f outbox.db*");
        // The older database file comes back for each case, and what the case does with the WAL
        // decides how many commits can still be found. With the WAL whole the count reaches what
        // was seen. Without it, or with it cut or overwritten, the count falls short. A deleted
        // database starts again with fewer than were seen.
        folder.write("outbox.db", database);
        lose();
        EXPECT_EQ(lost({.commitsSeen = seen}), told) << name;
    }
    // A store that saw nothing, as one of an older version, is told of nothing.
    folder.run("rm -f outbox.db*");
    // By default no commits have been seen, so even a new database is not short of any.
    EXPECT_EQ(lost({}), 0);
}

/// A batch as the key/value store kept it before the outbox.
HeartRateUpload keptUpload(int student, int batchCourse, int phase, const std::string& rates, int begin) {
    // The end is 9 s after the begin whatever the rates are, as in the lines of the older journal.
    return {.student = student,
            .course = batchCourse,
            .device = "Strap 1",
            .phase = phase,
            .interval = 1000,
            .rates = rates,
            .begin = begin,
            .end = begin + 9};
}

/// The store's lines as a class left them: those batches, and the rates 100 to 102 of member 12 that were no batch yet.
KeptJournal keptJournal(std::string unsent, std::string waiting, int phase) {
    // Three rates from 400 to 402, a second apart. They belong to the class itself, so course,
    // owner, device and title come with them and not from a line.
    return {.unsent = std::move(unsent),
            .waiting = std::move(waiting),
            .rates = "100_101_102",
            .begin = 400,
            .end = 402,
            .student = 12,
            .device = "Strap 1",
            .owner = coach,
            .course = course,
            .phase = phase,
            .title = "Spinning"};
}

TEST(OutboxTest, TheJournalOfTheStoreIsTakenInOnceWithItsDamagedLineLeftOut) {
    const TempFolder folder;
    TestClock clock;
    UploadJournal unsent, waiting;
    unsent.add(keptUpload(12, course, 1, "70", 100), coach);
    unsent.add(keptUpload(13, 35, 2, "80", 200), {});
    waiting.add(keptUpload(0, course, 1, "90", 300), coach);
    // The damaged line stands first, so the batches after it show that reading went on past it.
    const KeptJournal kept = keptJournal("@1 1 0 x\n" + unsent.encode(), waiting.encode(), 2);
    const auto check = [&](const Outbox& outbox) {
        // The order is that of the unsent lines, then the waiting ones, then the open rates. The
        // second batch is of course 35, while the kept title belongs to course 34, so it has none.
        // The third has student 0 and waits for a member. The last has three rates over 2 s, which
        // gives an interval of 1000 ms.
        EXPECT_THAT(ratesOf(outbox), ElementsAre("70", "80", "90", "100_101_102"));
        // The rates that were no batch yet are a batch of their own, as after any restart.
        EXPECT_THAT(outbox.batches(),
                    ElementsAre(AllOf(Field(&OutboxBatch::state, OutboxState::ready),
                                      Field(&OutboxBatch::title, "Spinning"), Field(&OutboxBatch::owner, coach)),
                                AllOf(Field(&OutboxBatch::state, OutboxState::ready), Field(&OutboxBatch::title, ""),
                                      Field(&OutboxBatch::owner, UploadOwner{})),
                                Field(&OutboxBatch::state, OutboxState::waiting),
                                AllOf(Field(&OutboxBatch::state, OutboxState::ready),
                                      Field(&OutboxBatch::title, "Spinning"), Field(&OutboxBatch::owner, coach),
                                      Field(&OutboxBatch::upload, (HeartRateUpload{.student = 12,
                                                                                   .course = course,
                                                                                   .device = "Strap 1",
                                                                                   .phase = 2,
                                                                                   .interval = 1000,
                                                                                   .rates = "100_101_102",
                                                                                   .begin = 400,
                                                                                   .end = 402})))));
        EXPECT_EQ(outbox.buffer(), std::nullopt);
    };
    {
        auto outbox = openIn(folder, clock);
        outbox->importJournal(kept);
        check(*outbox);
        outbox->waitForWrites();
        // Tells the app that the batches are committed. The keys of the store may be removed after
        // this and not before.
        EXPECT_TRUE(outbox->journalKept());
    }
    // A kill before the store has lost the keys: they are not taken in a second time.
    auto outbox = openIn(folder, clock);
    check(*outbox);
    EXPECT_TRUE(outbox->journalKept());
    // The database remembers that the journal was taken in, so the second import adds nothing,
    // even though the same lines are handed over again.
    outbox->importJournal(kept);
    check(*outbox);

    // When the database takes no writes, the keys stay for the next start, which takes them in if this did not.
    const TempFolder other;
    {
        FaultyDisk disk;
        auto locked = openIn(other, clock);
        // Has the database made and committed before the disk fills, so that it is the import that
        // fails and not the opening.
        locked->keepBuffer(bufferOf({1}));
        locked->waitForWrites();
        disk.full = true;
        locked->importJournal(kept);
        locked->waitForWrites();
        // The batches are in memory but not on disk, so the keys have to stay. The outbox is
        // closed before the faulty disk goes, because it was made later, and so nothing is written
        // at the end either.
        EXPECT_FALSE(locked->journalKept());
        EXPECT_THAT(ratesOf(*locked), ElementsAre("70", "80", "90", "100_101_102"));
    }
    auto locked = openIn(other, clock);
    // A new run finds nothing of the failed import, neither the batches nor the mark that it was
    // done, so taking the journal in again does not double a rate.
    EXPECT_FALSE(locked->journalKept());
    locked->importJournal(kept);
    locked->waitForWrites();
    EXPECT_TRUE(locked->journalKept());
    EXPECT_THAT(ratesOf(*locked), ElementsAre("70", "80", "90", "100_101_102"));
}

TEST(OutboxTest, AJournalTakenInAgainByAStartThatReadsTheDatabaseLateLeavesEachRateOnce) {
    const TempFolder folder;
    TestClock clock;
    UploadJournal unsent;
    unsent.add(keptUpload(12, course, 1, "70", 100), coach);
    const KeptJournal kept = keptJournal(unsent.encode(), "", 1);
    // The run that took the journal in filed the rates that were no batch yet as the class does after a restart; a
    // kill came before the store lost the keys.
    {
        auto outbox = openIn(folder, clock);
        outbox->importJournal(kept);
        outbox->fileBuffer({.course = course});
    }
    FaultyDisk disk;
    // The database exists but is held by another process, so this run cannot know yet that the
    // journal is in it.
    disk.busy = true;
    auto outbox = openIn(folder, clock);
    // Takes the journal in a second time, in memory. Once the database can be read, its own mark
    // shows that these batches are there already, and the copies of this run must give way.
    outbox->importJournal(kept);
    // The class files what an earlier run left as its buffer, and takes a rate of its own.
    outbox->fileBuffer({.course = course});
    outbox->keepBuffer(bufferOf({110}));
    disk.busy = false;
    // Ends when all has been written, which includes reading the late database, or after 100
    // tries, so that a failure shows in the checks and not as a hang.
    for (int tries = 0; tries < 100 && !outbox->allWritten(); ++tries) {
        outbox->waitForWrites();
        outbox->takeNotices();
    }
    // Each batch is there once, although both runs imported it. The rate 110 is of this run alone
    // and stays in the open buffer.
    EXPECT_THAT(ratesOf(*outbox), ElementsAre("70", "100_101_102"));
    EXPECT_EQ(outbox->buffer(), bufferOf({110}));
    outbox.reset();
    auto again = openIn(folder, clock);
    EXPECT_THAT(ratesOf(*again), ElementsAre("70", "100_101_102"));
    EXPECT_EQ(again->buffer(), bufferOf({110}));
}

TEST(OutboxTest, ARefusedBatchOfTheJournalKeepsItsRefusalsAndTheDayOfTheFirstForADayAtMost) {
    const TempFolder folder;
    TestClock clock;
    auto outbox = openIn(folder, clock);
    // Lets the outbox be 1000 s old, so that times before the import differ from the time of its
    // start.
    clock.pass(1000);
    const std::int64_t today = clock.date;
    const struct {
        const char* name;
        std::string head;
        // The age that the first refusal should have after the import. A date two days back is cut
        // to one day, and a date still to come counts as now, since neither a longer past nor a
        // future is of use to the limit of a day. A batch without a date starts its day now.
        double ago;
    } cases[] = {
        // Its day begins with the taking in.
        {"refused before refusals were dated", "@1 1 2 ", 0},
        {"first refused 100 s ago", "@1 1 2:" + std::to_string(today - 100) + " ", 100},
        {"first refused two days ago", "@1 1 2:" + std::to_string(today - 2 * 86400) + " ", aDay},
        {"first refused on a date to come", "@1 1 2:" + std::to_string(today + 500) + " ", 0},
    };
    std::string lines;
    // The four lines hold the same request and differ in their refusals alone. They must become
    // four batches, because the import does not merge equal ones.
    for (const auto& refused : cases) lines += refused.head + "12 34 1 1000 100 109 70 7:Strap 1\n";
    outbox->importJournal({.unsent = lines});
    ASSERT_EQ(outbox->batches().size(), std::size(cases));
    for (std::size_t at = 0; at < std::size(cases); ++at) {
        const OutboxBatch& batch = outbox->batches()[at];
        EXPECT_EQ(batch.upload, keptUpload(12, course, 1, "70", 100)) << cases[at].name;
        EXPECT_EQ(batch.refusals, 2) << cases[at].name;
        // The date in the line is turned into the outbox's own time: 100 s before today becomes
        // now() - 100. Later ages are then measured like those of any other refusal.
        EXPECT_EQ(batch.firstRefusal, outbox->now() - cases[at].ago) << cases[at].name;
    }
}

}  // namespace
