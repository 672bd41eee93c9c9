// The outbox's database as a start finds it, whatever its bytes: the input after its first byte is the file, and what
// follows a marker in it, when there is one, the WAL beside it. The first byte chooses what the start does after the
// reading: whether the session's first batch is refused, whether it keeps a buffer and files a batch, and whether the
// app saw more commits than the file could hold. Whatever the file, what is read is what the outbox can send, a file
// set aside is kept as it was found, and the folder holds a database of the outbox's afterwards, with what was
// committed in it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/Outbox.h"
#include "tests/support/TempFolder.h"

namespace {

/// Names the property that failed, as the report of an abort shows no line.
void require(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "Does not hold: %s\n", property);
    std::abort();
}

/// What stands between the database's bytes and its WAL's.
constexpr std::string_view walFollows = "=====WAL=====";
enum Choice { change = 1, commitsLost = 2, refuse = 4 };
constexpr UploadOwner coach{.user = 1, .shop = 1};

Outbox::ClockReading fixedClock() {
    return {.boot = 5000, .bootId = "a start", .date = 1798588800};
}

/// Whether what was read could be sent, and told.
void requireSane(const Outbox& outbox, const std::vector<OutboxNotice>& notices) {
    for (const OutboxBatch& batch : outbox.batches()) {
        const auto rates = numberList::read(batch.upload.rates);
        require(rates && !rates->empty(), "the rates of a batch that is read are a list of numbers");
        require(batch.refusals >= 0, "a batch is refused no negative number of times");
    }
    if (const auto& buffer = outbox.buffer()) {
        require(!buffer->rates.empty() && numberList::read(numberList::joined(buffer->rates)).has_value(),
                "a buffer that is read has rates");
        require(buffer->seconds >= 0, "a buffer spans no negative time");
    }
    for (const OutboxNotice& notice : notices) {
        if (const auto* given = std::get_if<BatchGivenUp>(&notice)) {
            require(given->rates >= 0, "a batch given up holds no negative number of rates");
        } else if (const auto* lost = std::get_if<OutboxCommitsLost>(&notice)) {
            require(lost->held < lost->seen, "lost commits are fewer than those seen");
        }
    }
}

/// What lies at the path; "" for no file.
std::string contentOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int choice = data[0];
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t split = input.find(walFollows);
    const std::string database(input.substr(0, split));
    const bool hasWal = split != std::string_view::npos;
    const std::string wal = hasWal ? std::string(input.substr(split + walFollows.size())) : "";

    const TempFolder folder;
    const std::string path = folder.write("Outbox.db", database);
    if (hasWal) folder.write("Outbox.db-wal", wal);
    const Outbox::Options options{.commitsSeen = choice & commitsLost ? 1000 : 0};

    std::deque<OutboxBatch> held;
    std::optional<OutboxBuffer> buffer;
    {
        auto outbox = Outbox::open(path, fixedClock, options);
        const std::vector<OutboxNotice> notices = outbox->takeNotices();
        requireSane(*outbox, notices);
        int setAside = 0;
        for (const OutboxNotice& notice : notices) {
            const auto* aside = std::get_if<OutboxSetAside>(&notice);
            if (!aside) continue;
            ++setAside;
            // Nothing was written to it, nor its WAL into it, before it was judged.
            require(std::filesystem::is_regular_file(aside->aside) && contentOf(aside->aside) == database,
                    "a file set aside is kept as it was found");
            const std::string walAside = contentOf(aside->aside + "-wal");
            require(hasWal ? walAside == wal : walAside.empty(), "its WAL is kept with it as it was found");
        }
        require(setAside <= 1, "a file is set aside once");

        if (choice & refuse) {
            // The rules on what was read: the session's first batch that may go is refused, twice.
            for (int attempt = 0; attempt < 2; ++attempt) {
                outbox->resetPause();
                if (const OutboxBatch* batch = outbox->take(coach)) outbox->ended(batch->id, UploadEnd::refused, 3);
            }
        }
        if (choice & change) {
            outbox->keepBuffer({.owner = coach,
                                .course = 34,
                                .title = "Spinning",
                                .phase = 1,
                                .student = 12,
                                .device = "Strap 1",
                                .rates = {70, 71},
                                .begin = 100,
                                .seconds = 1});
            outbox->fileBuffer({.course = 34});
            outbox->keepBuffer({.course = 34, .rates = {80}, .begin = 102});
        }
        outbox->waitForWrites();
        const std::vector<OutboxNotice> later = outbox->takeNotices();
        requireSane(*outbox, later);
        // On a disk that takes every write, a file is the outbox's or set aside: no failure waits for a second.
        for (const OutboxNotice& notice : later) {
            require(!std::holds_alternative<OutboxWritesFailing>(notice), "the writes to a sound disk land");
            require(!std::holds_alternative<OutboxSetAside>(notice), "a file read as the outbox's takes its writes");
        }
        require(outbox->allWritten(), "every change is committed");
        held = outbox->batches();
        buffer = outbox->buffer();
    }

    // The next start reads what was committed, from a file of the outbox's.
    auto outbox = Outbox::open(path, fixedClock, options);
    const std::vector<OutboxNotice> notices = outbox->takeNotices();
    for (const OutboxNotice& notice : notices) {
        require(!std::holds_alternative<OutboxSetAside>(notice), "the next start reads the file as the outbox's");
        require(!std::holds_alternative<BatchGivenUp>(notice), "every row written is read back");
    }
    require(outbox->batches() == held, "the batches read back as they were committed");
    require(outbox->buffer() == buffer, "the buffer reads back as it was committed");
    outbox->keepBuffer({.course = 34, .rates = {90}});
    outbox->waitForWrites();
    require(outbox->allWritten(), "the next start's writes land");
    return 0;
}
