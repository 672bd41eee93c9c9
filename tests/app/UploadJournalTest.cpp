/*
 * Checks the text form in which unsent heart rate batches are stored: add() puts a batch and its
 * owner into the journal, encode() writes them as lines, and decode() reads the text back. A line
 * with an owner must come back as the same bytes, a line without one must still be read, and a
 * line that cannot be read must cost no other. The rates travel inside a line as a number list,
 * whose own reading and writing is checked here too.
 */
#include "app/UploadJournal.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using namespace testing;
using namespace std::string_literals;

namespace {

constexpr UploadOwner coach{.user = 1, .shop = 1};

HeartRateUpload batch(const std::string& rates, int begin = 100) {
    // The device holds a line break and a colon, both of which the format itself uses, so the
    // length written before it is what tells where it ends.
    return {.student = 12,
            .course = 34,
            .device = "Strap 1\n:",
            .phase = 1,
            .interval = 1000,
            .rates = rates,
            .begin = begin,
            .end = begin + 9};
}

}  // namespace

TEST(UploadJournalTest, EachBatchIsReadWithItsOwnerAndItsRefusalsAndWrittenAsItWasRead) {
    const struct {
        const char* line;
        UploadOwner owner;
        int refusals;
        int firstRefusal;
    } cases[] = {
        {"@1 1 0 12 34 1 1000 100 109 70 9:Strap 1\n:\n", coach, 0, 0},
        {"@2 1 0 12 34 1 1000 100 109 70 9:Strap 1\n:\n", {.user = 2, .shop = 1}, 0, 0},
        {"@1 2 0 12 34 1 1000 100 109 70 9:Strap 1\n:\n", {.user = 1, .shop = 2}, 0, 0},
        {"@0 0 0 12 34 1 1000 100 109 70 9:Strap 1\n:\n", {}, 0, 0},
        {"@1 1 2:1798588800 12 34 1 1000 100 109 70 9:Strap 1\n:\n", coach, 2, 1798588800},
        // Refused before refusals were dated.
        {"@1 1 2 12 34 1 1000 100 109 70 9:Strap 1\n:\n", coach, 2, 0},
    };
    // After the "@" come user, shop, refusals with the date of the first, student, course, phase,
    // interval, begin, end, rates, and the device behind its length. The 9 counts the seven
    // characters of "Strap 1", the line break and the colon.
    for (const auto& [line, owner, refusals, firstRefusal] : cases) {
        const UploadJournal read = UploadJournal::decode(line);
        ASSERT_EQ(read.entries().size(), 1u) << line;
        const UploadJournal::Entry& entry = read.entries()[0];
        // The same request as the one that was on its way.
        EXPECT_EQ(entry.upload, batch("70")) << line;
        EXPECT_EQ(entry.owner, owner) << line;
        EXPECT_EQ(entry.refusals, refusals) << line;
        EXPECT_EQ(entry.firstRefusal, firstRefusal) << line;
        EXPECT_EQ(read.encode(), line) << line;
    }

    // Batches added are written in order with their owners.
    UploadJournal journal;
    journal.add(batch("70"), coach);
    journal.add(batch("80_81", 200), {.user = 2, .shop = 1});
    journal.add(batch("90", 300), {});
    const UploadJournal read = UploadJournal::decode(journal.encode());
    ASSERT_EQ(read.entries().size(), 3u);
    for (std::size_t at = 0; at < 3; ++at) {
        EXPECT_EQ(read.entries()[at].upload, journal.entries()[at].upload) << at;
        EXPECT_EQ(read.entries()[at].owner, journal.entries()[at].owner) << at;
        EXPECT_EQ(read.entries()[at].refusals, 0) << at;
    }
}

TEST(UploadJournalTest, LinesWrittenBeforeBatchesHadOwnersAreReadWithoutOne) {
    // As the app stored its unsent uploads before they had an owner.
    const std::string before = "12 34 1 1000 100 109 70_71 7:Strap 1\n12 34 2 1000 110 119 80 0:\n";
    const UploadJournal journal = UploadJournal::decode(before);
    ASSERT_EQ(journal.entries().size(), 2u);
    HeartRateUpload first = batch("70_71");
    first.device = "Strap 1";
    EXPECT_EQ(journal.entries()[0].upload, first);
    // A length of 0 reads as the empty device, which is why none is named here.
    HeartRateUpload second{
        .student = 12, .course = 34, .phase = 2, .interval = 1000, .rates = "80", .begin = 110, .end = 119};
    EXPECT_EQ(journal.entries()[1].upload, second);
    for (const UploadJournal::Entry& entry : journal.entries()) {
        EXPECT_EQ(entry.owner, UploadOwner{});
        EXPECT_EQ(entry.refusals, 0);
    }
}

TEST(UploadJournalTest, ALineThatCannotBeReadIsGivenUpAloneAndTheReadingGoesOn) {
    UploadJournal journal;
    journal.add(batch("70"), coach);
    journal.add(batch("80", 200), {.user = 2, .shop = 1});
    journal.add(batch("90", 300), {.user = 1, .shop = 2});
    const std::string written = journal.encode();
    // The first batch starts with "@1 1 ", so these two searches can find nothing but the starts
    // of the second and the third.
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
    // Length 10 swallows the closing line break and then meets the "@" of the next line; length 8
    // stops in front of the colon. Among the others are an owner that is no number, a line with
    // one field too few, and rates with a NUL in them, which the s suffix carries into the string.
    // Skipping more than the damaged line would lose "90".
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

TEST(UploadJournalTest, AListOfNumbersIsReadBackExactlyAsItIsWrittenAndNothingElseIsOne) {
    const std::vector<int> numbers = {72, 0, -1, 2147483647, -2147483648};
    EXPECT_EQ(numberList::joined(numbers), "72_0_-1_2147483647_-2147483648");
    EXPECT_EQ(numberList::read(numberList::joined(numbers)), numbers);
    EXPECT_EQ(numberList::read(""), std::vector<int>());
    EXPECT_EQ(numberList::count("70_71_72"), 3);
    // A list has one spelling for its values. A lenient parser would take "060", "+60" or "-0" as
    // numbers, but they would be written back as other text.
    for (const char* text : {"60__61", "060_61", "+60", "60_x", "99999999999", "60_61_", "_60", "-0", "6 0", "60\n"}) {
        EXPECT_EQ(numberList::read(text), std::nullopt) << text;
    }
}

TEST(UploadJournalTest, RatesThatALineCannotCarryOrThatCannotBeReadBackAreRefused) {
    UploadJournal journal;
    // The NUL case is split into two literals because "\071" would be a single octal escape, the
    // character 9. The s suffix keeps what follows the NUL.
    for (const std::string& rates :
         std::vector<std::string>{"70 71", "70\n71",
                                  "70\0"
                                  "71"s,
                                  "", "60__61", "060_61", "+60", "60_x", "99999999999", "60_61_"}) {
        EXPECT_FALSE(journal.add(batch(rates), coach)) << rates;
        // Nor is a line read that holds them, as older versions wrote it.
        EXPECT_THAT(UploadJournal::decode("12 34 1 1000 100 109 " + rates + " 0:\n").entries(), IsEmpty()) << rates;
    }
    EXPECT_TRUE(journal.empty());
    // A negative number is a valid entry, so the refusals above are about spelling and not about
    // range.
    EXPECT_TRUE(journal.add(batch("-1_70"), coach));
    EXPECT_EQ(UploadJournal::decode(journal.encode()).entries().size(), 1u);
}

TEST(UploadJournalTest, AnUnreadableTailIsGivenUp) {
    UploadJournal journal;
    journal.add(batch("70"), coach);
    const std::string good = journal.encode();
    // These tails break off after two fields, name an owner that is no number, promise 9
    // characters where 6 are left, and promise 1 where two stand before the line break.
    for (const std::string tail : {"@1 1", "@x 1 0 12 34 1 1000 100 109 70 0:\n", "12 34 1 1000 100 109 70 9:short\n",
                                   "@1 1 0 12 34 1 1000 100 109 70 1:ab\n"}) {
        const UploadJournal read = UploadJournal::decode(good + tail);
        ASSERT_EQ(read.entries().size(), 1u) << tail;
        EXPECT_EQ(read.entries()[0].upload, batch("70")) << tail;
    }
}
