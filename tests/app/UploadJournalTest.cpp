#include "app/UploadJournal.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace testing;
using namespace std::string_literals;

namespace {

constexpr UploadOwner coach{.user = 1, .shop = 1};
/// A date, in seconds, on which the first refusals of these batches come.
constexpr int day = 1798588800;
constexpr int aDay = 24 * 3600;

HeartRateUpload batch(const std::string& rates, int begin = 100) {
    return {.student = 12,
            .course = 34,
            .device = "Strap 1\n:",
            .phase = 1,
            .interval = 1000,
            .rates = rates,
            .begin = begin,
            .end = begin + 9};
}

/// The rates of the batch that may go, or "-".
std::string next(const UploadJournal& journal, UploadOwner owner, double now) {
    const UploadJournal::Entry* entry = journal.next(owner, now);
    return entry ? entry->upload.rates : "-";
}

std::uint64_t idOf(const UploadJournal& journal, UploadOwner owner, double now) {
    const UploadJournal::Entry* entry = journal.next(owner, now);
    return entry ? entry->id : 0;
}

/// Refuses the batch with `code` whenever it may go, `secondsAt(n)` after the first refusal on the date at the n-th,
/// and reads the journal back after every tenth as a restart would. The refusal that gives it up, or 0; and its tips.
std::pair<int, int> refusalsUntilGivenUp(int code, const std::function<int(int)>& secondsAt) {
    UploadJournal journal;
    journal.add(batch("a"), coach);
    double now = 0;
    int tips = 0;
    for (int refusal = 1; refusal <= 3 * aDay / 60; ++refusal) {
        const double from = now;
        while (next(journal, coach, now) == "-" && now - from <= 60) now += 1;
        tips +=
            journal.ended(idOf(journal, coach, now), UploadEnd::refused, code, now, day + secondsAt(refusal)).showTip;
        if (journal.empty()) return {refusal, tips};
        if (refusal % 10 == 0) journal = UploadJournal::decode(journal.encode());
    }
    return {0, tips};
}

}  // namespace

TEST(UploadJournalTest, ARefusalThatMayPassIsTriedOnTheBackOffForADayAlsoThroughRestarts) {
    const auto everyMinute = [](int refusal) { return (refusal - 1) * 60; };
    const struct {
        const char* name;
        int code;
        std::function<int(int)> secondsAt;
        int givenUpAt;
    } cases[] = {
        {"the class or the member is gone", 1004, everyMinute, 3},
        // The first refusal a day after the first.
        {"try again later", 3, everyMinute, aDay / 60 + 1},
        {"another code", 1301, everyMinute, aDay / 60 + 1},
        // A date set a day on does not give up a batch at its next try, and one set back keeps it longer.
        {"the date set a day on", 3, [](int refusal) { return refusal == 1 ? 0 : aDay; }, 3},
        {"the date set a day back", 3, [](int refusal) { return refusal == 1 ? 0 : (refusal - 1) * 60 - aDay; },
         2 * aDay / 60 + 1},
    };
    for (const auto& [name, code, secondsAt, givenUpAt] : cases) {
        EXPECT_EQ(refusalsUntilGivenUp(code, secondsAt), std::make_pair(givenUpAt, 1)) << name;
    }

    // The pauses between the tries double from 5 s to a minute, and hold up no other batch.
    UploadJournal journal;
    journal.add(batch("a"), coach);
    double now = 0;
    std::vector<double> pauses;
    for (int refusal = 0; refusal < 6; ++refusal) {
        journal.ended(idOf(journal, coach, now), UploadEnd::refused, 3, now, day);
        journal.add(batch("b", 200), coach);
        EXPECT_EQ(next(journal, coach, now), "b");
        journal.ended(idOf(journal, coach, now), UploadEnd::confirmed, 0, now, day);
        const double from = now;
        while (next(journal, coach, now) == "-" && now - from <= 60) now += 1;
        pauses.push_back(now - from);
    }
    EXPECT_THAT(pauses, ElementsAre(5, 10, 20, 40, 60, 60));
}

TEST(UploadJournalTest, ABatchRefusedBeforeRefusalsWereDatedHasItsDayFromTheNextRefusal) {
    UploadJournal journal = UploadJournal::decode("@1 1 2 12 34 1 1000 100 109 70 0:\n");
    ASSERT_EQ(journal.entries().size(), 1u);
    journal.ended(idOf(journal, coach, 0), UploadEnd::refused, 3, 0, day);
    journal = UploadJournal::decode(journal.encode());
    journal.ended(idOf(journal, coach, 100), UploadEnd::refused, 3, 100, day + aDay - 1);
    ASSERT_EQ(journal.entries().size(), 1u);
    EXPECT_EQ(journal.entries()[0].refusals, 4);
    journal.ended(idOf(journal, coach, 200), UploadEnd::refused, 3, 200, day + aDay);
    EXPECT_TRUE(journal.empty());
}

TEST(UploadJournalTest, EachEndOfAnAttemptDecidesWhatGoesNext) {
    const struct {
        const char* name;
        UploadEnd end;
        const char* atOnce;
        const char* inFiveSeconds;
        std::size_t kept;
    } cases[] = {
        {"confirmed", UploadEnd::confirmed, "b", "b", 1},
        // No connection, a time-out, a status, no envelope or an ended session: all wait, in order.
        {"unanswered", UploadEnd::unanswered, "-", "a", 2},
        // The server read it and would not take it: the next goes at once.
        {"refused", UploadEnd::refused, "b", "a", 2},
    };
    for (const auto& [name, end, atOnce, inFiveSeconds, kept] : cases) {
        UploadJournal journal;
        journal.add(batch("a"), coach);
        journal.add(batch("b", 200), coach);
        const UploadJournal::Verdict verdict = journal.ended(idOf(journal, coach, 0), end, 5, 0, day);
        EXPECT_EQ(verdict.changed, end != UploadEnd::unanswered) << name;
        EXPECT_TRUE(verdict.showTip) << name;
        EXPECT_EQ(next(journal, coach, 0), atOnce) << name;
        EXPECT_EQ(next(journal, coach, 4.9), atOnce) << name;
        EXPECT_EQ(next(journal, coach, 5), inFiveSeconds) << name;
        EXPECT_EQ(journal.entries().size(), kept) << name;
        EXPECT_EQ(UploadJournal::decode(journal.encode()).entries().size(), kept) << name;
    }
}

TEST(UploadJournalTest, UnansweredAttemptsPauseLongerEachTimeUpToAMinuteAndAReplyEndsThePause) {
    UploadJournal journal;
    journal.add(batch("a"), coach);
    double now = 0;
    std::vector<double> pauses;
    for (int attempt = 0; attempt < 7; ++attempt) {
        journal.ended(idOf(journal, coach, now), UploadEnd::unanswered, 0, now, day);
        const double from = now;
        while (next(journal, coach, now) == "-") now += 1;
        pauses.push_back(now - from);
    }
    EXPECT_THAT(pauses, ElementsAre(5, 10, 20, 40, 60, 60, 60));

    // A refusal is an answer: the server can be reached, and the next unanswered attempt pauses 5 s again.
    journal.add(batch("b", 200), coach);
    journal.ended(idOf(journal, coach, now), UploadEnd::refused, 5, now, day);
    EXPECT_EQ(next(journal, coach, now), "b");
    journal.ended(idOf(journal, coach, now), UploadEnd::unanswered, 0, now, day);
    EXPECT_EQ(next(journal, coach, now + 4), "-");
    EXPECT_EQ(next(journal, coach, now + 5), "a");
}

TEST(UploadJournalTest, ABatchWhoseClassOrMemberIsGoneIsGivenUpAfterThreeRefusalsAndItsTipShownOnce) {
    UploadJournal journal;
    journal.add(batch("a"), coach);
    journal.add(batch("b", 200), coach);
    const std::uint64_t refused = idOf(journal, coach, 0);
    std::vector<bool> tips;
    tips.push_back(journal.ended(refused, UploadEnd::refused, 1004, 0, day).showTip);
    // "b" goes meanwhile, and is confirmed.
    journal.ended(idOf(journal, coach, 0), UploadEnd::confirmed, 0, 0, day);
    EXPECT_EQ(next(journal, coach, 5), "a");
    tips.push_back(journal.ended(refused, UploadEnd::refused, 1004, 5, day).showTip);
    EXPECT_EQ(next(journal, coach, 14.9), "-");
    EXPECT_EQ(next(journal, coach, 15), "a");

    // A restart gives it no new tries, and no new tip.
    journal = UploadJournal::decode(journal.encode());
    const std::uint64_t restored = idOf(journal, coach, 15);
    ASSERT_NE(restored, 0u);
    tips.push_back(journal.ended(restored, UploadEnd::refused, 1004, 15, day).showTip);
    EXPECT_THAT(tips, ElementsAre(true, false, false));
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(journal.encode(), "");
}

TEST(UploadJournalTest, ABatchGoesOnlyInTheSessionOfItsUserAndShop) {
    constexpr UploadOwner otherCoach{.user = 2, .shop = 1}, otherShop{.user = 1, .shop = 2};
    UploadJournal journal;
    journal.add(batch("mine"), coach);
    journal.add(batch("his"), otherCoach);
    journal.add(batch("elsewhere"), otherShop);
    journal = UploadJournal::decode(journal.encode());

    const struct {
        UploadOwner session;
        const char* sent;
    } cases[] = {
        {coach, "mine"}, {otherCoach, "his"},           {otherShop, "elsewhere"},
        {{}, "-"},       {{.user = 3, .shop = 1}, "-"}, {{.user = 1, .shop = 0}, "-"},
    };
    for (const auto& [session, sent] : cases) {
        EXPECT_EQ(next(journal, session, 0), sent) << session.user << " " << session.shop;
        EXPECT_EQ(journal.holds(session), std::string(sent) != "-") << session.user << " " << session.shop;
    }

    // One that gets no answer holds back no one else's: a sign-out drops the reply.
    journal.ended(idOf(journal, coach, 0), UploadEnd::unanswered, 0, 0, day);
    journal.ended(idOf(journal, otherCoach, 10), UploadEnd::confirmed, 0, 10, day);
    EXPECT_EQ(next(journal, coach, 10), "mine");
    EXPECT_EQ(next(journal, otherShop, 10), "elsewhere");
    EXPECT_FALSE(journal.holds(otherCoach));
}

TEST(UploadJournalTest, AStoredQueueWithoutOwnersBelongsToTheFirstSessionThatTakesIt) {
    // As the app stored its unsent uploads before they had an owner.
    const std::string before = "12 34 1 1000 100 109 70_71 7:Strap 1\n12 34 2 1000 110 119 80 0:\n";
    UploadJournal journal = UploadJournal::decode(before);
    ASSERT_EQ(journal.entries().size(), 2u);
    HeartRateUpload first = batch("70_71");
    first.device = "Strap 1";
    EXPECT_EQ(journal.entries()[0].upload, first);
    EXPECT_EQ(next(journal, coach, 0), "-");
    EXPECT_FALSE(journal.adopt({}));
    EXPECT_TRUE(journal.adopt(coach));
    EXPECT_FALSE(journal.adopt({.user = 2, .shop = 1}));
    journal = UploadJournal::decode(journal.encode());
    EXPECT_EQ(next(journal, coach, 0), "70_71");
    EXPECT_EQ(next(journal, {.user = 2, .shop = 1}, 0), "-");
}

TEST(UploadJournalTest, AKillBeforeTheConfirmationSendsTheSameRequestAgain) {
    UploadJournal journal;
    journal.add(batch("70_71_72"), coach);
    const HeartRateUpload sent = journal.next(coach, 0)->upload;
    // The server stores it; the process ends before the reply.
    const std::string stored = journal.encode();
    UploadJournal restarted = UploadJournal::decode(stored);
    ASSERT_NE(restarted.next(coach, 0), nullptr);
    EXPECT_EQ(restarted.next(coach, 0)->upload, sent);

    restarted.ended(restarted.next(coach, 0)->id, UploadEnd::confirmed, 0, 0, day);
    EXPECT_TRUE(UploadJournal::decode(restarted.encode()).empty());
}

TEST(UploadJournalTest, ALineThatCannotBeReadIsGivenUpAloneAndTheReadingGoesOn) {
    UploadJournal journal;
    journal.add(batch("70"), coach);
    journal.add(batch("80", 200), {.user = 2, .shop = 1});
    journal.add(batch("90", 300), {.user = 1, .shop = 2});
    const std::string written = journal.encode();
    const std::size_t second = written.find("@2 ");
    const std::size_t third = written.find("@1 2 ");
    ASSERT_NE(second, std::string::npos);
    ASSERT_NE(third, std::string::npos);
    const std::string first = written.substr(0, second), last = written.substr(third);
    // A length written over so that the device takes in the line after it, to its end or to the line break of its
    // own device: a line after it can be read, so it is not part of a device.
    const auto reaching = [&](std::size_t end) {
        return "@2 1 0 12 34 1 1000 200 209 80 " + std::to_string(std::string_view("Strap 1\n:\n").size() + end) +
               ":Strap 1\n:\n";
    };
    for (const std::string& damaged : std::vector<std::string>{
             // The device's length off by one either way.
             "@2 1 0 12 34 1 1000 200 209 80 10:Strap 1\n:\n",
             "@2 1 0 12 34 1 1000 200 209 80 8:Strap 1\n:\n",
             reaching(last.size() - 1),
             reaching(last.find('\n')),
             "@x 1 0 12 34 1 1000 200 209 80 0:\n",
             "@2 1 0 12 34 1 1000 200 80 0:\n",
             "12 34 1 1000 200 209 8\0 0:\n"s,
             "\n",
             "@2 1\n",
         }) {
        const UploadJournal read = UploadJournal::decode(first + damaged + last);
        std::vector<std::string> rates;
        for (const UploadJournal::Entry& entry : read.entries()) rates.push_back(entry.upload.rates);
        EXPECT_THAT(rates, ElementsAre("70", "90")) << damaged;
        EXPECT_EQ(read.encode(), first + last) << damaged;
    }
}

TEST(UploadJournalTest, RatesThatALineCannotCarryAreRefused) {
    UploadJournal journal;
    for (const std::string& rates : std::vector<std::string>{"70 71", "70\n71",
                                                             "70\0"
                                                             "71"s}) {
        EXPECT_FALSE(journal.add(batch(rates), coach)) << rates;
    }
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(journal.add(batch("-1_70"), coach));
    EXPECT_EQ(UploadJournal::decode(journal.encode()).entries().size(), 1u);
}

TEST(UploadJournalTest, AnUnreadableTailIsGivenUp) {
    UploadJournal journal;
    journal.add(batch("70"), coach);
    const std::string good = journal.encode();
    for (const std::string tail : {"@1 1", "@x 1 0 12 34 1 1000 100 109 70 0:\n", "12 34 1 1000 100 109 70 9:short\n",
                                   "@1 1 0 12 34 1 1000 100 109 70 1:ab\n"}) {
        const UploadJournal read = UploadJournal::decode(good + tail);
        ASSERT_EQ(read.entries().size(), 1u) << tail;
        EXPECT_EQ(read.entries()[0].upload, batch("70")) << tail;
    }
}
