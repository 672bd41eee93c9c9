#include "app/UploadJournal.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using namespace testing;

namespace {

constexpr UploadOwner coach{.user = 1, .shop = 1};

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

}  // namespace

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
        const UploadJournal::Verdict verdict = journal.ended(idOf(journal, coach, 0), end, 5, 0);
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
        journal.ended(idOf(journal, coach, now), UploadEnd::unanswered, 0, now);
        const double from = now;
        while (next(journal, coach, now) == "-") now += 1;
        pauses.push_back(now - from);
    }
    EXPECT_THAT(pauses, ElementsAre(5, 10, 20, 40, 60, 60, 60));

    // A refusal is an answer: the server can be reached, and the next unanswered attempt pauses 5 s again.
    journal.add(batch("b", 200), coach);
    journal.ended(idOf(journal, coach, now), UploadEnd::refused, 5, now);
    EXPECT_EQ(next(journal, coach, now), "b");
    journal.ended(idOf(journal, coach, now), UploadEnd::unanswered, 0, now);
    EXPECT_EQ(next(journal, coach, now + 4), "-");
    EXPECT_EQ(next(journal, coach, now + 5), "a");
}

TEST(UploadJournalTest, ABatchRefusedThreeTimesIsGivenUpAndItsTipShownOnce) {
    UploadJournal journal;
    journal.add(batch("a"), coach);
    journal.add(batch("b", 200), coach);
    const std::uint64_t refused = idOf(journal, coach, 0);
    std::vector<bool> tips;
    tips.push_back(journal.ended(refused, UploadEnd::refused, 1301, 0).showTip);
    // "b" goes meanwhile, and is confirmed.
    journal.ended(idOf(journal, coach, 0), UploadEnd::confirmed, 0, 0);
    EXPECT_EQ(next(journal, coach, 5), "a");
    tips.push_back(journal.ended(refused, UploadEnd::refused, 1301, 5).showTip);
    EXPECT_EQ(next(journal, coach, 14.9), "-");
    EXPECT_EQ(next(journal, coach, 15), "a");

    // A restart gives it no new tries, and no new tip.
    journal = UploadJournal::decode(journal.encode());
    const std::uint64_t restored = idOf(journal, coach, 15);
    ASSERT_NE(restored, 0u);
    tips.push_back(journal.ended(restored, UploadEnd::refused, 1301, 15).showTip);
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
    journal.ended(idOf(journal, coach, 0), UploadEnd::unanswered, 0, 0);
    journal.ended(idOf(journal, otherCoach, 10), UploadEnd::confirmed, 0, 10);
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

    restarted.ended(restarted.next(coach, 0)->id, UploadEnd::confirmed, 0, 0);
    EXPECT_TRUE(UploadJournal::decode(restarted.encode()).empty());
}

TEST(UploadJournalTest, WhatCannotBeReadEndsTheJournalThere) {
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
