// Takes one kind of measurement in the app, and prints its figures as one line of JSON. See bench.py.

#include <GLES2/gl2.h>
#include <time.h>
#include <unistd.h>
#include "platform/engine/Curl.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <thread>

#include "api/ZR.h"
#include "app/Notifications.h"
#include "app/Outbox.h"
#include "base/Deployment.h"
#include "base/ZRRef.h"
#include "base/net/ZRHttpClient.h"
#include "platform/desktop/Phone.h"
#include "platform/engine/Downloader.h"
#include "platform/engine/Files.h"
#include "platform/engine/Format.h"
#include "platform/engine/Stage.h"
#include "platform/engine/Texture.h"
#include "platform/engine/pictures/ImageLibrary.h"
#include "platform/engine/pictures/Pool.h"
#include "tools/bench/BareFrame.h"
#include "tools/bench/Measured.h"
#include "tools/drive/Driver.h"
#include "tools/drive/Time.h"
#include "ui/RefreshListView.h"

namespace {

using engine::Stage;
using Figures = std::map<std::string, double>;
using Samples = std::vector<double>;

[[noreturn]] void fail(const std::string& reason) {
    engine::log("%s", reason.c_str());
    std::quick_exit(EXIT_FAILURE);
}

struct Bench {
    desktop::Phone& phone;
    std::string argument;

    void run(const std::string& command) const {
        for (const std::string& line : {command, std::string("settle")}) {
            const std::string answer = drive::execute(phone, line);
            if (!answer.starts_with(R"({"ok":true)")) fail(line + ": " + answer);
        }
    }
};

template <class Work>
double milliseconds(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// The processor time that the calling thread has spent.
std::chrono::nanoseconds threadTime() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

/// Makes the work that began at `start` take longer as the bench's test asks for it, if it does.
void slowedDown(std::string_view work, std::chrono::steady_clock::time_point start) {
    const bench::Slower slower = bench::slowerFor(work);
    if (slower.share > 0) {
        const auto end = start + (std::chrono::steady_clock::now() - start) * (1 + slower.share);
        // Spun rather than slept, so that the time is as long as asked and a busy machine delays it as it delays the
        // work.
        while (std::chrono::steady_clock::now() < end) {
        }
    }
    // As work handed to threads of its own: each spends its time on a processor, so that where the machine has fewer
    // processors than threads they wait for one another.
    std::vector<std::thread> threads;
    for (int i = 0; i < slower.threads; ++i) {
        threads.emplace_back([spent = slower.spent] {
            for (const auto end = threadTime() + spent; threadTime() < end;) {
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
}

/// The least of samples of the same work: a busy moment of the machine only adds time to a sample.
double least(const Samples& samples) {
    return std::ranges::min(samples);
}

/// The middle of samples whose work differs, as the frames of a scroll do (some draw nothing), and of those compared
/// with them.
double median(Samples samples) {
    std::ranges::sort(samples);
    return samples[samples.size() / 2];
}

void awaitReplies() {
    while (zr::autonetwork::ZRHttpClient::getInstance()->pendingCount() > 0) std::this_thread::yield();
}

void drawFrame() {
    Stage::get().drawIfNeeded();
    glFinish();
}

double residentMegabytes() {
    double pages = 0;
    std::ifstream("/proc/self/statm") >> pages >> pages;
    return pages * getpagesize() / 1e6;
}

/// The most that was resident since the last call, in megabytes; the first call starts the count.
double peakMegabytes() {
    std::ifstream status("/proc/self/status");
    double peak = 0;
    for (std::string word; status >> word;) {
        if (word == "VmHWM:") status >> peak;
    }
    std::ofstream("/proc/self/clear_refs") << "5";
    return peak / 1e3 * 1.024;
}

/// Whether a reply, a picture or its decoding is still on its way.
bool arriving() {
    return zr::autonetwork::ZRHttpClient::getInstance()->pendingCount() > 0 || engine::Downloader::pendingCount() > 0 ||
           engine::textures::decodesUnderWay() > 0 || Stage::get().hasQueuedFunctions();
}

/// One frame, as the app steps and draws it, in milliseconds.
double frame() {
    return milliseconds([] {
        Stage::get().runQueuedFunctions();
        drive::passFrame();
        drawFrame();
    });
}

/// Steps and draws until all that was started has arrived; gives the longest frame, in milliseconds.
double longestUntilArrived() {
    double longest = 0;
    do {
        longest = std::max(longest, frame());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (arriving());
    return longest;
}

/// Runs the command, then steps and draws until all that it started has arrived; gives the longest that the main
/// thread was busy at a time, in milliseconds.
double longestBusy(const Bench& bench, const std::string& command) {
    const double longest = milliseconds([&] {
        const std::string answer = drive::execute(bench.phone, command);
        if (!answer.starts_with(R"({"ok":true)")) fail(command + ": " + answer);
    });
    return std::max(longest, longestUntilArrived());
}

/// Drags as a finger does, for as long as the driver's drag, then steps and draws until all that it started has
/// arrived; gives the longest frame, in milliseconds. The driver's drag is one command of all those frames.
double longestDragging(engine::Vec2 from, engine::Vec2 to) {
    constexpr int frames = 18;
    Stage& stage = Stage::get();
    stage.touchBegan(from);
    double longest = 0;
    for (int at = 1; at <= frames; ++at) {
        stage.touchMoved(from + (to - from) * (static_cast<float>(at) / frames));
        longest = std::max(longest, frame());
    }
    stage.touchEnded(to);
    return std::max(longest, longestUntilArrived());
}

/// Memory above what the app held before the member tab opened: at its peak while the members' avatars arrive and
/// all come into view, and once the tab has been left again. Also the longest frame meanwhile, and the milliseconds
/// from the tap on the tab until the last avatar was in.
Figures avatars(const Bench& bench) {
    drawFrame();
    const double before = residentMegabytes();
    peakMegabytes();
    double longest = 0;
    const double shown = milliseconds([&] {
        longest = longestBusy(bench, "tap 学员");
        // Down to the last of the twenty.
        for (int drag = 0; drag < 4; ++drag) longest = std::max(longest, longestDragging({375, 300}, {375, 1100}));
    });
    const double peak = peakMegabytes() - before;
    bench.run("tap 94 50");
    drawFrame();
    return {{"peak", peak},
            {"kept", residentMegabytes() - before},
            {"longest", longest},
            {"shown", shown},
            {"threads", engine::pictures::decodingThreads()}};
}

/// Whether every list in sight shows all its rows at once.
bool listsShowAllTheirRows(const engine::Node& node) {
    if (!node.isVisible()) return true;
    const auto* list = dynamic_cast<const RefreshListView*>(&node);
    if (list && list->getInnerContainerSize().height > list->height() + 0.5f) return false;
    return std::ranges::all_of(node.children(), [](const auto& child) { return listsShowAllTheirRows(*child); });
}

/// The milliseconds from the tap on the member tab until the last avatar was in, on a screen that shows every row at
/// once.
Figures screenful(const Bench& bench) {
    drawFrame();
    const double shown = milliseconds([&] { longestBusy(bench, "tap 学员"); });
    if (!listsShowAllTheirRows(*Stage::get().scene())) fail("The member list does not fit the screen.");
    return {{"shown", shown}, {"threads", engine::pictures::decodingThreads()}};
}

/// Milliseconds on the steady clock, which is the one that bench.py reads as its monotonic clock.
double onTheClock(std::chrono::steady_clock::time_point time) {
    return std::chrono::duration<double, std::milli>(time.time_since_epoch()).count();
}

/// When the VM had started, the first screen stood ready and its first frame was drawn, on the steady clock.
Figures launch(const Bench& bench) {
    const double screen = onTheClock(std::chrono::steady_clock::now());
    drawFrame();
    slowedDown("launch", bench::started());
    return {{"vm", onTheClock(bench.phone.jvm().startedAt())},
            {"screen", screen},
            {"first frame", onTheClock(std::chrono::steady_clock::now())}};
}

/// How long the libraries that a start leaves out take to load where they are first needed, once the first screen is
/// shown: libcurl at the first transfer, the image library at the first picture that no decoder of ours reads.
Figures lateLibraries(const Bench&) {
    drawFrame();
    return {{"curl", milliseconds([] { engine::curl(); })},
            {"images", milliseconds([] { engine::pictures::imageLibrary(); })}};
}

/// The rows of the lists in sight that stand for a member, which carry the member's id; headings carry none.
int memberRowsShown(const engine::Node& node) {
    if (!node.isVisible()) return 0;
    int rows = 0;
    if (const auto* list = dynamic_cast<const RefreshListView*>(&node)) {
        for (const auto* item : list->getItems()) rows += item->tag() > 0;
    }
    for (const auto& child : node.children()) rows += memberRowsShown(*child);
    return rows;
}

/// From the reply of the member list to its laid-out rows.
double buildMemberList() {
    Stage& stage = Stage::get();
    engine::post(notice::refreshStudentList);
    awaitReplies();
    if (!stage.hasQueuedFunctions()) fail("The member list did not reload.");
    const double time = milliseconds([&] { stage.runQueuedFunctions(); });
    drive::settle();
    return time;
}

Figures members(const Bench& bench) {
    Stage& stage = Stage::get();
    bench.run("tap 学员");
    Samples builds;
    for (int i = 0; i < 15; ++i) builds.push_back(buildMemberList());
    // The caller checks that every member has a row; an empty list would be quick to build and scroll.
    const double rows = memberRowsShown(*stage.scene());
    if (rows == 0) fail("The member list did not load.");
    // For a profile of the builds alone.
    if (bench.argument == "builds") return {{"build", least(builds)}, {"memory", residentMegabytes()}, {"rows", rows}};

    Samples frames, bareFrames;
    stage.touchBegan({300, 300});
    int frame = 0;
    const auto nextFrame = [&] {
        const auto start = std::chrono::steady_clock::now();
        stage.touchMoved({300, 700 - 400 * std::cos(++frame / 20.0)});
        drive::passFrame();
        drawFrame();
        slowedDown("frame", start);
    };
    for (int i = 0; i < 30; ++i) nextFrame();
    const BareFrame bare(nextFrame, stage.visibleSize());
    if (bare.quads() == 0) fail("The member list did not scroll.");
    for (int i = 0; i < 80; ++i) {
        frames.push_back(milliseconds(nextFrame));
        bareFrames.push_back(milliseconds([&] {
            bare.draw();
            glFinish();
        }));
    }
    // With all that drawing the rows took.
    const double memory = residentMegabytes();
    return {{"build", least(builds)}, {"frame", median(frames)}, {"bare", median(bareFrames)},
            {"quads", bare.quads()},  {"memory", memory},        {"rows", rows}};
}

void postWithBareCurl(const std::string& path, const std::string& body) {
    const engine::Curl& library = engine::curl();
    CURL* curl = library.easyInit();
    curl_slist* headers = library.slistAppend(nullptr, "Content-Type:application/json;charset=UTF-8");
    library.easySetopt(curl, CURLOPT_URL, (deployment().apiUrl + path).c_str());
    library.easySetopt(curl, CURLOPT_CAINFO, deployment().caFile.c_str());
    library.easySetopt(curl, CURLOPT_HTTPHEADER, headers);
    library.easySetopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    library.easySetopt(
        curl, CURLOPT_WRITEFUNCTION, +[](char*, std::size_t, std::size_t count, void*) { return count; });
    if (library.easyPerform(curl) != CURLE_OK) fail("The bare request failed.");
    library.easyCleanup(curl);
    library.slistFreeAll(headers);
}

/// The argument is a signed body of the same request.
Figures request(const Bench& bench) {
    zr::ZRRef requester;
    Samples own, bare;
    for (int i = 0; i < 200; ++i) {
        bench.run("settle");
        own.push_back(milliseconds([&] {
            ZR::getInstance()->get_shop_list(
                -1, 0, 0, [](auto...) {}, &requester, false);
            while (!Stage::get().hasQueuedFunctions()) std::this_thread::yield();
        }));
        bench.run("settle");
        bare.push_back(milliseconds([&] { postWithBareCurl("get_shop_list/", bench.argument); }));
    }
    ZR::getInstance()->deleteZRRef(&requester);
    return {{"own", least(own)}, {"bare", least(bare)}};
}

/// A batch of a minute's rates, from its filing until the outbox's writer has committed it, beside the store's write of
/// its line, as the unsent uploads were kept before.
Figures outbox(const Bench&) {
    const std::string folder = engine::files::writablePath();
    const auto outbox = Outbox::open(folder + "bench.outbox");
    const OutboxBuffer buffer{.owner = {.user = 1, .shop = 1}, .device = "HR-1001", .rates = std::vector(60, 130)};
    UploadJournal journal;
    journal.add(buffer.upload(), buffer.owner);
    Samples own, store;
    for (int i = 0; i < 200; ++i) {
        outbox->keepBuffer(buffer);
        outbox->waitForWrites();
        own.push_back(milliseconds([&] {
            outbox->fileBuffer({});
            outbox->waitForWrites();
        }));
        store.push_back(milliseconds([&] {
            engine::files::writeLater(folder + "bench.journal", journal.encode());
            engine::files::waitForWrites();
        }));
    }
    return {{"own", median(own)}, {"store", median(store)}};
}

Figures rest(const Bench& bench) {
    int frames = 0;
    for (const char* tabPlace : {"94 50", "281 50", "469 50", "656 50"}) {
        bench.run(std::string("tap ") + tabPlace);
        drawFrame();
        // The tab's pictures come in from their decodings off the main thread, each with a frame; rest begins after.
        engine::textures::finishDecodes();
        Stage::get().runQueuedFunctions();
        drawFrame();
        drive::pass(10, [&](double) { frames += Stage::get().drawIfNeeded(); });
    }
    return {{"frames", frames}};
}

/// The argument is the driver's commands, one a line, that start a class.
Figures liveClass(const Bench& bench) {
    for (std::size_t from = 0, to; (to = bench.argument.find('\n', from)) != std::string::npos; from = to + 1) {
        bench.run(bench.argument.substr(from, to - from));
    }
    Figures figures;
    for (int second = 1; second <= 2 * 3600; ++second) {
        bench.phone.sendFromJava(10007, 0, std::to_string(130 + std::lround(30 * std::sin(second / 40.0))));
        drive::pass(1);
        awaitReplies();
        drawFrame();
        bench.phone.takeMessages();
        if (second == 5 * 60) figures["early"] = residentMegabytes();
    }
    figures["late"] = residentMegabytes();
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    bench::measureAhead();
    const std::map<std::string, Figures (*)(const Bench&)> measurements{
        {"launch", launch},   {"late", lateLibraries},  {"members", members},
        {"avatars", avatars}, {"screenful", screenful}, {"request", request},
        {"rest", rest},       {"class", liveClass},     {"outbox", outbox}};
    if (argc != 4 || !measurements.contains(argv[2])) {
        engine::log("Usage: vantor-bench FOLDER MEASUREMENT ARGUMENT; ./run --bench runs them all.");
        return EXIT_FAILURE;
    }
    const std::string kind = argv[2];
    // The avatars' argument, when there is one, is the number of threads that decode pictures.
    const bool showsAvatars = kind == "avatars" || kind == "screenful";
    if (showsAvatars && *argv[3]) engine::pictures::setDecodingThreads(std::atoi(argv[3]));
    std::FILE* output = drive::reserveOutput();
    desktop::Phone phone(desktop::Phone::Mode::driven);
    // Tall enough for the rows of a studio of twenty.
    const engine::Size screen{750, kind == "screenful" ? 4000.0f : 1334.0f};
    if (!drive::launch(phone, argv[1], screen)) return EXIT_FAILURE;
    const Bench bench{phone, argv[3]};
    bench.run("settle");

    std::string members;
    for (const auto& [name, value] : measurements.at(kind)(bench)) {
        // Whole: a moment on the steady clock has more digits than a short format keeps.
        members += engine::format(R"(%s"%s":%.17g)", members.empty() ? "" : ",", name.c_str(), value);
    }
    std::fprintf(output, "{%s}\n", members.c_str());
    std::fflush(output);
    std::quick_exit(EXIT_SUCCESS);
}
