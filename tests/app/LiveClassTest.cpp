#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <iterator>
#include <set>
#include <thread>

#include "api/ZR.h"
#include "app/LayerPop.h"
#include "base/net/ZRHttpClient.h"
#include "platform/engine/Files.h"
#include "platform/engine/Format.h"
#include "platform/engine/KeyValueStore.h"
#include "tests/app/CoreTest.h"
#include "tests/support/FaultyDisk.h"

using namespace testing;

class LiveClassTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // What an earlier test left unsent, as a sign-out that ends its class does, is no batch of this one's.
        startWithANewOutbox();
        // The demo studio has no course 34; a refusal would be sent again and again.
        server().answer("upload_course_hr/", R"("times":null,"code":0,"data":{"burned_calorie":0})");
        LogicMgr& live = logic();
        live.setClassStudents({{.student_id = 12}});
        live.setDeviceID("Strap-1");
        live.setexcellent_hr_low_limit(60);
        live.setexcellent_hr_upper_limit(120);
        live.setdangerous_hr_low_limit(30);
        live.setdangerous_hr_upper_limit(180);
        live.setdraw_max_height(300);
        live.setUpload_number(1000);
        live.setCourseID(34);
        live.setActionType(ActionType_exercise);
        live.startCountdown();
        drive::pass(0.1);  // Keeps the ticks off the whole seconds at which the tests look.
    }

    static void sample(int bpm) { java(ToNativeAction_heartRate, std::to_string(bpm)); }
    static std::string outboxPath() { return engine::files::writablePath() + "Outbox.db"; }
    /// The process ends, and the next start finds no outbox, as on a device where the app is new.
    static void startWithANewOutbox() {
        logic().reloadClass();
        for (const char* suffix : {"", "-wal", "-shm"}) engine::files::remove(outboxPath() + suffix);
        engine::KeyValueStore::get().erase("OutboxCommits");
    }
    /// The rates of each batch that the outbox holds and has not given up.
    static std::vector<std::string> unsent() {
        std::vector<std::string> rates;
        for (const OutboxBatch& batch : logic().taughtClass().outbox().batches()) {
            if (batch.state != OutboxState::givenUp) rates.push_back(batch.upload.rates);
        }
        return rates;
    }
    /// The lines ending so that the screen shows over that many seconds, in order; a line shown twice is there twice.
    static std::vector<std::string> linesShown(const std::string& ending, double seconds) {
        std::vector<std::string> shown;
        std::set<std::string> before;
        for (double passed = 0; passed < seconds; passed += 0.1) {
            std::set<std::string> now;
            for (const std::string& text : texts()) {
                if (text.ends_with(ending)) now.insert(text);
            }
            std::ranges::set_difference(now, before, std::back_inserter(shown));
            before = std::move(now);
            drive::pass(0.1);
        }
        return shown;
    }
    /// The process ends, and the rates not yet in a batch are left as an app before the outbox kept them, in the store,
    /// as one that noted neither their member nor their device, nor the class's members.
    static void keepTheBufferAsBefore() {
        const std::optional<OutboxBuffer> buffer = logic().taughtClass().outbox().buffer();
        ASSERT_TRUE(buffer);
        startWithANewOutbox();
        engine::KeyValueStore& store = engine::KeyValueStore::get();
        const engine::KeyValueStore::Batch oneWrite;
        store.setString("G_HeartRates", buffer->upload().rates);
        store.setInt("G_HeartRatesBegin", buffer->begin);
        store.setInt("G_HeartRatesEnd", buffer->begin + buffer->seconds);
        store.erase("G_ClassStudents");
        store.flush();
    }
    /// Runs `act` while the outbox's writer is held at its next sync, as by a slow disk: whether the main thread came
    /// back before the disk let the writer go. The disk lets it go once `act` has returned, or after 20 s.
    static bool wentOnWhileTheDiskHeld(FaultyDisk& disk, const std::function<void()>& act) {
        disk.holdSyncs = true;
        std::atomic<bool> returned = false;
        std::thread release([&] {
            for (int waited = 0; waited < 2000 && !returned; ++waited) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            disk.holdSyncs = false;
        });
        act();
        const bool wentOn = disk.holdSyncs;
        returned = true;
        release.join();
        return wentOn;
    }
    /// Settles until `done`, while the outbox's writer may still be at the disk, for ten seconds at most.
    static void settleUntil(const std::function<bool()>& done) {
        for (int tries = 0; tries < 100 && !done(); ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            settle();
        }
    }
    static void shiftDate(int seconds) { engine::clock::setUnixTime(engine::clock::unixTime() + seconds); }
    /// As the sign-in screen and then the home screen do.
    static void signInAs(const std::string& account) {
        ZR* api = ZR::getInstance();
        api->login(
            account, server().password(), [](auto...) {}, &logic(), false);
        settle();
        ASSERT_TRUE(api->isLogin());
        api->setShopID(1);
        logic().checkLoginBindStatus();
        logic().restartClassing();
        settle();
    }
    static void endSessionAtTheNextUpload() {
        server().answer("upload_course_hr/", R"("code":1101,"msg":"登录已过期，请重新登录")");
    }
    /// The process ends, and with it what was only in memory; a start finds the store and the screens anew.
    static void endTheProcess() {
        settle();
        logic().reloadClass();
        logic().setDeviceID("");
        if (BaseLayer* screen = layers().getLayerWithIndex(LayerPop_ClassingPop)) layers().close(screen);
        settle();
    }
    /// Each upload's rates and member.
    static std::vector<std::string> uploadedRatesAndMembers() {
        std::vector<std::string> sent;
        const json::Document uploads = server().requests("upload_course_hr/");
        for (json::View upload : uploads.root()) {
            const json::View members = upload["members"];
            sent.push_back(members["hr_data"].asString() + " " + std::to_string(members["student_id"].asInt()));
        }
        return sent;
    }
    static std::vector<std::string> uploadedRates() {
        std::vector<std::string> rates;
        const json::Document uploads = server().requests("upload_course_hr/");
        for (json::View upload : uploads.root()) {
            rates.push_back(upload["members"]["hr_data"].asString());
        }
        return rates;
    }
};

TEST_F(LiveClassTest, SamplesAreUploadedInBatches) {
    logic().setUpload_number(10);
    server().answer("upload_course_hr/", R"("code":0,"msg":"","data":{"burned_calorie":12})");
    const auto begin = engine::clock::unixTime();
    for (int bpm = 71; bpm <= 81; ++bpm) {
        sample(bpm);
        drive::pass(1);
    }
    settle();
    EXPECT_EQ(logic().getBurned_calorie(), 12);
    EXPECT_THAT(logic().heartRateBuffer(), ElementsAre(81));

    // The rate so far stays the one member's; those of a group go nowhere.
    logic().setClassStudents({{.student_id = 12}, {.student_id = 13}});
    sample(82);
    logic().uploadData();
    settle();
    EXPECT_THAT(logic().heartRateBuffer(), IsEmpty());

    const json::Document uploads = server().requests("upload_course_hr/");
    ASSERT_EQ(uploads.root().size(), 2u);
    auto second = uploads.root().begin();
    ++second;
    const json::View last = (*second)["members"];
    EXPECT_EQ(last["hr_data"].asString(), "81");
    EXPECT_EQ(last["student_id"].asInt(), 12);
    const json::View sent = (*uploads.root().begin())["members"];
    EXPECT_EQ(sent["hr_data"].asString(), "71_72_73_74_75_76_77_78_79_80");
    EXPECT_EQ(sent["student_id"].asInt(), 12);
    EXPECT_EQ(sent["course_id"].asInt(), 34);
    EXPECT_EQ(sent["data_type"].asInt(), ActionType_exercise);
    EXPECT_EQ(sent["interval"].asInt(), 1000);
    EXPECT_EQ(sent["begin_time"].asInt(), begin);
    EXPECT_EQ(sent["end_time"].asInt(), begin + 9);
}

TEST_F(LiveClassTest, TheNextClassOfTheCourseOpensAtNoCaloriesWhateverTheReplyToTheLastBatchOfTheOneBefore) {
    engine::KeyValueStore& store = engine::KeyValueStore::get();
    server().answer("upload_course_hr/", R"("times":null,"code":0,"data":{"burned_calorie":3.9})");
    logic().setUpload_number(2);
    // A reply of the class while it runs is its figure.
    sample(70);
    sample(71);
    settle();
    EXPECT_FLOAT_EQ(logic().getBurned_calorie(), 3.9f);
    // Its last batch goes at its end, and the reply comes after it.
    sample(72);
    logic().taughtClass().end(TaughtClass::End::finished);
    settle();
    EXPECT_THAT(uploadedRates(), ElementsAre("70_71", "72"));
    EXPECT_EQ(logic().getBurned_calorie(), 0);
    engine::files::waitForWrites();
    EXPECT_EQ(engine::KeyValueStore(engine::files::writablePath() + "values.store").getDouble("G_Burned_calorie"), 0);

    // The same course taught again, whose first batch is on its way when the next class begins.
    logic().setClassStudents({{.student_id = 12}});
    logic().setCourseID(34);
    logic().setActionType(ActionType_exercise);
    sample(80);
    sample(81);
    logic().taughtClass().end(TaughtClass::End::finished);
    logic().setClassStudents({{.student_id = 12}});
    logic().setCourseID(34);
    logic().setActionType(ActionType_exercise);
    sample(90);
    settle();
    EXPECT_THAT(uploadedRates(), ElementsAre("70_71", "72", "80_81"));
    EXPECT_EQ(logic().getBurned_calorie(), 0);
    EXPECT_EQ(store.getDouble("G_Burned_calorie"), 0);
}

TEST_F(LiveClassTest, ADateMovedDuringABatchChangesNeitherItsSpanNorItsInterval) {
    logic().setUpload_number(3);
    for (const int shift : {-120, -3600, 7200, 86400}) {
        server().control("forget");
        const auto begin = engine::clock::unixTime();
        sample(70);
        drive::pass(1);
        sample(71);
        shiftDate(shift);
        drive::pass(1);
        sample(72);
        settle();

        const json::Document uploads = server().requests("upload_course_hr/");
        ASSERT_EQ(uploads.root().size(), 1u);
        const json::View sent = (*uploads.root().begin())["members"];
        EXPECT_EQ(sent["begin_time"].asInt(), begin) << shift;
        EXPECT_EQ(sent["end_time"].asInt(), begin + 2) << shift;
        EXPECT_EQ(sent["interval"].asInt(), 1000) << shift;
    }
}

TEST_F(LiveClassTest, AFailedUploadIsSentAgainUnchangedBeforeNewerRates) {
    const struct {
        const char* name;
        const char* answer;
    } failures[] = {
        {"no connection", R"("drop":true)"},
        {"a status", R"("status":500)"},
        {"a reply that is no envelope", R"("body":"<html>busy</html>")"},
        {"a time-out", R"("drop":true,"delay":3)"},
    };
    auto* http = zr::autonetwork::ZRHttpClient::getInstance();
    logic().setUpload_number(3);
    for (const auto& [name, answer] : failures) {
        server().control("forget");
        server().answer("upload_course_hr/", answer);
        http->setTimeoutForRead(1);
        for (int bpm : {70, 71, 72}) {
            sample(bpm);
            drive::pass(1);
        }
        settle();
        http->setTimeoutForRead(zr::autonetwork::ZRHttpClient::defaultTimeout);
        for (int bpm : {80, 81, 82}) {
            sample(bpm);
            drive::pass(1);
        }
        settle();
        // Neither the class nor a new batch waits for the failed one, which goes on its own after a pause.
        EXPECT_THAT(logic().heartRateBuffer(), IsEmpty()) << name;
        EXPECT_EQ(server().requests("upload_course_hr/").root().size(), 1u) << name;
        drive::pass(5);
        settle();

        const json::Document uploads = server().requests("upload_course_hr/");
        std::vector<std::string> sent;
        for (json::View upload : uploads.root()) {
            const json::View members = upload["members"];
            sent.push_back(engine::format("%s %d-%d %d", members["hr_data"].asString().c_str(),
                                          members["begin_time"].asInt(), members["end_time"].asInt(),
                                          members["interval"].asInt()));
        }
        ASSERT_THAT(sent, SizeIs(3)) << name;
        EXPECT_EQ(sent[0], sent[1]) << name;
        EXPECT_THAT(sent[1], StartsWith("70_71_72 ")) << name;
        EXPECT_THAT(sent[2], StartsWith("80_81_82 ")) << name;
        drive::pass(60);
        settle();
        EXPECT_EQ(server().requests("upload_course_hr/").root().size(), 3u) << name;
    }
}

TEST_F(LiveClassTest, ARefusedBatchLetsTheNextGoAndIsTriedAgainUntilTakenWithItsTipShownOnce) {
    // A code that Java shows as an alert, so that each tip can be counted.
    const std::string refuse = R"("code":16008,"msg":"该学员不在本节课中")";
    logic().setUpload_number(3);
    server().answer("upload_course_hr/", refuse);
    for (int bpm : {70, 71, 72}) sample(bpm);
    settle();
    for (int bpm : {80, 81, 82}) sample(bpm);
    settle();
    server().answer("upload_course_hr/", R"("times":2,)" + refuse);
    // Each pause ends on a tick of the retry timer, which the sum of the frames may reach a hair early; the try goes at
    // the tick after it.
    drive::pass(6.5);
    settle();
    drive::pass(11.5);
    settle();
    drive::pass(60);
    settle();

    const json::Document uploads = server().requests("upload_course_hr/");
    std::vector<std::string> sent;
    for (json::View upload : uploads.root()) sent.push_back(upload["members"]["hr_data"].asString());
    // Refused three times, and taken at the fourth try, 20 s after the third.
    EXPECT_THAT(sent, ElementsAre("70_71_72", "80_81_82", "70_71_72", "70_71_72", "70_71_72"));
    EXPECT_EQ(std::ranges::count(messageIds(), FromNativeAction_showAlertMsg), 1);
    EXPECT_THAT(unsent(), IsEmpty());
}

TEST_F(LiveClassTest, UploadsStoredWithoutAnOwnerGoInTheSessionThatFindsThem) {
    // As an app that did not keep the owners left them.
    logic().reloadClass();
    engine::KeyValueStore::get().setString("G_UnsentUploads", "12 34 1 1000 100 109 70_71 7:Strap-1\n");
    server().answer("upload_course_hr/", R"("times":1,"drop":true)");
    logic().restartClassing();
    settle();
    ASSERT_THAT(logic().taughtClass().outbox().batches(), SizeIs(1));
    const UploadOwner session{.user = logic().getUserID(), .shop = ZR::getInstance()->getShopID()};
    EXPECT_EQ(logic().taughtClass().outbox().batches().front().owner, session);

    drive::pass(5);
    settle();
    const json::Document uploads = server().requests("upload_course_hr/");
    ASSERT_EQ(uploads.root().size(), 2u);
    const json::View sent = (*uploads.root().begin())["members"];
    EXPECT_EQ(sent["hr_data"].asString(), "70_71");
    EXPECT_EQ(sent["shop_id"].asInt(), ZR::getInstance()->getShopID());
    EXPECT_THAT(unsent(), IsEmpty());
}

TEST_F(LiveClassTest, RatesThatAKillLeftUnsentGoWithTheNextBatchOnce) {
    logic().setUpload_number(3);
    const auto begin = engine::clock::unixTime();
    sample(70);
    drive::pass(1);
    sample(71);
    // The process ends, and with it what was only in memory.
    logic().reloadClass();
    shiftDate(30);
    logic().restartClassing();
    logic().setActionType(ActionType_rest);
    for (int bpm : {80, 81, 82}) sample(bpm);

    // A home screen that comes again without a restart finds the buffer in memory.
    sample(90);
    layers().close(layers().getPrevPop());
    settle();
    logic().restartClassing();
    logic().uploadData();
    settle();

    const json::Document uploads = server().requests("upload_course_hr/");
    std::vector<std::string> sent;
    for (json::View upload : uploads.root()) {
        const json::View members = upload["members"];
        sent.push_back(members["hr_data"].asString() + " " + std::to_string(members["data_type"].asInt()));
    }
    EXPECT_THAT(sent, ElementsAre("70_71 1", "80_81_82 2", "90 2"));
    const json::View restored = (*uploads.root().begin())["members"];
    EXPECT_EQ(restored["begin_time"].asInt(), begin);
    EXPECT_EQ(restored["end_time"].asInt(), begin + 1);
    EXPECT_EQ(restored["interval"].asInt(), 1000);
}

TEST_F(LiveClassTest, TheChartMapsTheZoneAndScrolls) {
    for (int bpm : {30, 60, 90, 120, 180}) sample(bpm);
    const auto& points = logic().getHPointArray();
    EXPECT_THAT(points, ElementsAre(Vec2(0, 40), Vec2(12, 80), Vec2(24, 150), Vec2(36, 220), Vec2(48, 330)));
    EXPECT_THAT(messageIds(), ElementsAre(FromNativeAction_vibrate, FromNativeAction_vibrate));

    logic().setexcellent_hr_low_limit(0);
    for (int count = 5; count < 67; ++count) sample(99);
    ASSERT_THAT(points, SizeIs(66));
    EXPECT_EQ(points.front(), Vec2(0, 80));
    EXPECT_EQ(points.back(), Vec2(780, 99));

    // The phase's rates are a batch of that phase, and none is taken without one.
    logic().setActionType(ActionType_none);
    sample(50);
    EXPECT_THAT(logic().heartRateBuffer(), IsEmpty());
    EXPECT_THAT(unsent(), ElementsAre(EndsWith("_99")));
}

TEST_F(LiveClassTest, TheChartComesBackAsItWasAfterAKill) {
    for (int bpm : {30, 60, 90, 120, 180}) sample(bpm);
    const std::vector<Vec2> shown = logic().getHPointArray();
    ASSERT_THAT(shown, SizeIs(5));
    settle();
    logic().reloadClass();
    logic().restartClassing();
    EXPECT_EQ(logic().getHPointArray(), shown);
    // Its end ends it for the next class too.
    logic().taughtClass().end(TaughtClass::End::finished);
    logic().reloadClass();
    EXPECT_THAT(logic().taughtClass().outbox().chart(), IsEmpty());
}

TEST_F(LiveClassTest, AnEndWaitsUntilTheLastBatchIsKeptAndTheCoachIsToldWhy) {
    FaultyDisk disk;
    startWithANewOutbox();
    logic().setUpload_number(1);
    sample(70);
    settle();
    disk.full = true;
    sample(71);
    bool sent = false;
    logic().taughtClass().beginEnd();
    logic().taughtClass().afterWrites([&] { sent = true; });
    EXPECT_FALSE(sent);
    // The main thread did not wait for the writer, which meets the full disk now.
    logic().taughtClass().waitForWrites();
    EXPECT_THAT(linesShown("结课", 2), Contains("心率尚未保存到本机，保存后才能结课"));
    EXPECT_FALSE(sent);
    EXPECT_THAT(uploadedRates(), ElementsAre("70"));

    disk.full = false;
    for (int second = 0; second < 10 && !sent; ++second) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        settle();
    }
    EXPECT_TRUE(sent);
    EXPECT_THAT(uploadedRates(), ElementsAre("70", "71"));
    startWithANewOutbox();
}

TEST_F(LiveClassTest, NeitherTheTakingInOfTheStoresLinesNorTheEndWaitsOnTheMainThreadForTheDisk) {
    engine::KeyValueStore& store = engine::KeyValueStore::get();
    FaultyDisk disk;
    sample(70);
    settle();
    // The lines that an app before the outbox left leave the store once the outbox has them.
    logic().reloadClass();
    store.setString("G_UnsentUploads",
                    engine::format("@%d 1 0 12 34 1 1000 100 101 60_61 7:Strap-1\n", logic().getUserID()));
    EXPECT_TRUE(wentOnWhileTheDiskHeld(disk, [] { logic().restartClassing(); }));
    EXPECT_TRUE(store.has("G_UnsentUploads"));
    settleUntil([&] { return !store.has("G_UnsentUploads"); });
    EXPECT_FALSE(store.has("G_UnsentUploads"));

    // The end goes to the server once its last batch is kept.
    TaughtClass& taught = logic().taughtClass();
    bool ended = false;
    EXPECT_TRUE(wentOnWhileTheDiskHeld(disk, [&] {
        sample(71);
        taught.beginEnd();
        taught.afterWrites([&] { ended = true; });
    }));
    EXPECT_FALSE(ended);
    settleUntil([&] { return ended; });
    EXPECT_TRUE(ended);
    taught.end(TaughtClass::End::finished);
    settle();
    EXPECT_THAT(uploadedRates(), ElementsAre("60_61", "70", "71"));
}

TEST_F(LiveClassTest, AnOutboxThatLostCommitsThatTheStoreSawTellsTheCoach) {
    logic().setUpload_number(2);
    for (int bpm = 70; bpm < 75; ++bpm) sample(bpm);
    settle();
    // A change of phase writes the store, with the commits that it saw.
    logic().setActionType(ActionType_rest);
    settle();
    engine::files::waitForWrites();
    logic().reloadClass();
    for (const char* suffix : {"", "-wal"}) engine::files::remove(outboxPath() + suffix);
    logic().restartClassing();
    EXPECT_THAT(linesShown("已丢失", 2), ElementsAre("部分未上传的心率记录已丢失"));

    // Told once: the store now has what the new database holds.
    settle();
    logic().reloadClass();
    logic().restartClassing();
    EXPECT_THAT(linesShown("已丢失", 2), IsEmpty());
}

TEST_F(LiveClassTest, AStartTellsOfALossFromTheFirstSyncedBatchAndNotOfRatesThatAPowerCutMayTakeBack) {
    const auto outboxFiles = [] {
        return std::pair(engine::files::read(outboxPath()).value_or(""),
                         engine::files::read(outboxPath() + "-wal").value_or(""));
    };
    const struct {
        const char* name;
        /// Rates after the batch, whose commits are not synced, and a change of the store that follows them.
        bool ratesAfter;
        int told;
    } cases[] = {
        {"the outbox deleted after its first batch", false, 1},
        {"a power cut that takes back the rates after the batch", true, 0},
    };
    logic().setUpload_number(5);
    for (const auto& [name, ratesAfter, told] : cases) {
        for (int bpm = 70; bpm < 75; ++bpm) sample(bpm);
        settle();
        const auto synced = outboxFiles();
        if (ratesAfter) {
            for (int bpm = 75; bpm < 78; ++bpm) sample(bpm);
            settle();
            logic().setRunningType(RunningType_minimised);
        }
        engine::files::waitForWrites();
        logic().reloadClass();
        // What the next start finds: the store as its file holds it, and the outbox as the loss left it.
        const engine::KeyValueStore onDisk(engine::files::writablePath() + "values.store");
        engine::KeyValueStore::get().setInt("OutboxCommits", onDisk.getInt64("OutboxCommits"));
        if (ratesAfter) {
            ASSERT_TRUE(engine::files::writeAtomically(outboxPath(), synced.first));
            ASSERT_TRUE(engine::files::writeAtomically(outboxPath() + "-wal", synced.second));
        } else {
            for (const char* suffix : {"", "-wal"}) engine::files::remove(outboxPath() + suffix);
        }
        logic().restartClassing();
        EXPECT_THAT(linesShown("已丢失", 2), SizeIs(told)) << name;
        if (BaseLayer* screen = layers().getLayerWithIndex(LayerPop_ClassingPop)) layers().close(screen);
        settle();
        startWithANewOutbox();
    }
}

TEST_F(LiveClassTest, AGroupClassTellsEveryRateItGaveUpInOneLineAtItsEnd) {
    logic().setUpload_number(3);
    logic().setClassStudents({{.student_id = 12}, {.student_id = 13}});
    for (int bpm = 70; bpm < 77; ++bpm) sample(bpm);
    settle();
    logic().taughtClass().end(TaughtClass::End::finished);
    EXPECT_THAT(linesShown("个心率未能上传", 3), ElementsAre("课程 34 的 7 个心率未能上传"));
    EXPECT_THAT(uploadedRates(), IsEmpty());
}

TEST_F(LiveClassTest, ASilentOrMissingDeviceIsReportedEverySecond) {
    listen("ReceiveConnectUUID");
    logic().setneed_device(NeedDevice_required);
    drive::pass(2);
    EXPECT_THAT(takeHeard(), IsEmpty());
    drive::pass(2);
    EXPECT_THAT(takeHeard(), SizeIs(2));
    EXPECT_THAT(messageIds(), AllOf(SizeIs(4), Each(FromNativeAction_vibrate)));

    java(ToNativeAction_bluetoothStatus, "1");
    takeHeard();
    sample(80);
    drive::pass(2);
    EXPECT_THAT(takeHeard(), IsEmpty());
    EXPECT_THAT(messageIds(), IsEmpty());

    // Each rate is sent at once, so the buffer is as empty at every tick as at the one before.
    logic().setUpload_number(1);
    for (int second = 0; second < 5; ++second) {
        sample(80);
        drive::pass(1);
    }
    EXPECT_THAT(logic().heartRateBuffer(), IsEmpty());
    EXPECT_THAT(takeHeard(), IsEmpty());
}

TEST_F(LiveClassTest, TimeInTheBackgroundCountsOnce) {
    drive::pass(5);
    logic().setWaveTime(0);
    stage.enterBackground();
    drive::pass(60);
    java(ToNativeAction_enterBackground);
    engine::clock::advance(40);
    stage.enterForeground();
    logic().setAppForegroundState(true);
    EXPECT_NEAR(logic().getAllTime(), 105, 1);
    EXPECT_NEAR(logic().getWaveTime(), 100, 1);

    const int before = logic().getAllTime();
    stage.enterBackground();
    shiftDate(-500);
    stage.enterForeground();
    EXPECT_EQ(logic().getAllTime(), before);

    // Java's own message starts the loop ahead of the hook.
    stage.enterBackground();
    engine::clock::advance(30);
    java(ToNativeAction_enterForeground);
    drive::pass(3);
    stage.enterForeground();
    EXPECT_NEAR(logic().getAllTime(), before + 33, 1);

    // A date moved a day on or back while away: only the real time counts.
    for (const int shift : {86400, -86400}) {
        const int start = logic().getAllTime();
        stage.enterBackground();
        shiftDate(shift);
        engine::clock::advance(100);
        stage.enterForeground();
        EXPECT_NEAR(logic().getAllTime(), start + 100, 1) << shift;
    }
}

TEST_F(LiveClassTest, TheClockShowsTheTimeAwayOnTheReturnAtOnce) {
    listen("RefreshTime");
    drive::pass(2);
    takeHeard();
    stage.enterBackground();
    engine::clock::advance(40);
    stage.enterForeground();
    EXPECT_THAT(takeHeard(), ElementsAre("RefreshTime"));
    EXPECT_NEAR(logic().getAllTime(), 42, 1);
}

TEST_F(LiveClassTest, AClassOutlivesASessionThatTheServerEndsForItsOwnCoachAlone) {
    ZR* api = ZR::getInstance();
    logic().setUpload_number(2);
    logic().receiveDeviceConnected("AA", "Strap-1");
    java(ToNativeAction_bluetoothStatus, "1");
    server().control("forget");
    endSessionAtTheNextUpload();
    for (int bpm : {70, 71, 72, 73}) {
        sample(bpm);
        drive::pass(1);
    }
    settle();
    ASSERT_FALSE(api->isLogin());
    EXPECT_NE(layers().getMainLayerWithIndex(LayerPop_LoginLayer), nullptr);
    EXPECT_EQ(logic().taughtClass().state(), TaughtClass::State::kept);
    EXPECT_TRUE(logic().isClassRunning());
    EXPECT_TRUE(logic().isBluetoothConnected());
    EXPECT_EQ(logic().getDeviceAddress(), "AA");
    EXPECT_NEAR(logic().getAllTime(), 4, 1);

    const int before = logic().getAllTime();
    signInAs(server().account());
    EXPECT_TRUE(logic().isClassRunning());
    EXPECT_GE(logic().getAllTime(), before);
    // Sent again, and what came while nobody was signed in after it.
    EXPECT_THAT(uploadedRates(), ElementsAre("70_71", "70_71", "72_73"));
    auto* screen = static_cast<PlainScreen*>(layers().getLayerWithIndex(LayerPop_ClassingPop));
    ASSERT_NE(screen, nullptr);
    // The clock and the strap went on: nothing is to be restarted.
    EXPECT_THAT(screen->calls, Not(Contains("restart")));

    endSessionAtTheNextUpload();
    sample(80);
    sample(81);
    settle();
    ASSERT_FALSE(api->isLogin());
    EXPECT_TRUE(logic().isClassRunning());
    messages();
    signInAs("13800000002");
    EXPECT_THAT(messageIds(), Contains(FromNativeAction_disconnectDevice));
    EXPECT_FALSE(logic().isClassRunning());
    EXPECT_EQ(logic().getCourseID(), 0);
    EXPECT_EQ(logic().getAllTime(), 0);
    EXPECT_EQ(logic().getDeviceAddress(), "");
    EXPECT_EQ(layers().getLayerWithIndex(LayerPop_ClassingPop), nullptr);
}

TEST_F(LiveClassTest, TheCoachsOwnSignOutEndsTheClass) {
    logic().receiveDeviceConnected("AA", "Strap-1");
    drive::pass(2);
    EXPECT_TRUE(logic().onLogout());
    EXPECT_FALSE(logic().isClassRunning());
    EXPECT_EQ(logic().getAllTime(), 0);
    EXPECT_EQ(logic().getDeviceAddress(), "");
}

TEST_F(LiveClassTest, TheRatesThatTheCoachsOwnSignOutInterruptsGoAtTheCoachsNextSignIn) {
    for (int bpm : {70, 71, 72}) {
        sample(bpm);
        drive::pass(1);
    }
    settle();
    EXPECT_TRUE(logic().onLogout());
    settle();
    EXPECT_FALSE(logic().isClassRunning());
    EXPECT_THAT(uploadedRates(), IsEmpty());

    signInAs("13800000002");
    drive::pass(60);
    settle();
    EXPECT_THAT(uploadedRates(), IsEmpty());
    logic().onLogout();
    signInAs(server().account());
    const json::Document uploads = server().requests("upload_course_hr/");
    ASSERT_EQ(uploads.root().size(), 1u);
    const json::View sent = (*uploads.root().begin())["members"];
    EXPECT_EQ(sent["hr_data"].asString(), "70_71_72");
    EXPECT_EQ(sent["student_id"].asInt(), 12);
    EXPECT_EQ(sent["shop_id"].asInt(), 1);
    EXPECT_THAT(unsent(), IsEmpty());
}

TEST_F(LiveClassTest, RatesKeptOverARestartGoAsTheMembersTheyWereTakenFor) {
    // After the restart the class is seated from the server, where another member may have taken the seat.
    const struct {
        const char* name;
        bool stamped;
        int student;
    } cases[] = {
        {"kept with their member", true, 12},
        {"kept before the rates had their member", false, 13},
    };
    for (const auto& [name, stamped, student] : cases) {
        server().control("forget");
        logic().setClassStudents({{.student_id = 12}});
        sample(70);
        drive::pass(1);
        sample(71);
        // The process ends, and with it what was only in memory.
        if (!stamped) keepTheBufferAsBefore();
        logic().reloadClass();
        logic().setClassStudents({{.student_id = 13}});
        logic().restartClassing();
        logic().uploadData();
        settle();

        const json::Document uploads = server().requests("upload_course_hr/");
        ASSERT_EQ(uploads.root().size(), 1u) << name;
        const json::View sent = (*uploads.root().begin())["members"];
        EXPECT_EQ(sent["hr_data"].asString(), "70_71") << name;
        EXPECT_EQ(sent["student_id"].asInt(), student) << name;
        layers().close(layers().getPrevPop());
        settle();
    }
}

TEST_F(LiveClassTest, RatesReachTheServerOnceWhateverComesBeforeARestartedClassHasItsMember) {
    // After a start of an app that did not keep the class's members only the store is left: the class has its member
    // again once its screen has reloaded it, and its device once the strap is reported.
    enum Step { rate, kill, seat, group, strap, unnoted };
    const struct {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> sent;
    } cases[] = {
        {"a rate before the member, then a kill",
         {rate, rate, kill, strap, rate, kill, strap, seat, rate},
         {"70_71", "72", "73"}},
        {"a full batch before the member",
         {rate, kill, strap, rate, rate, rate, rate, seat, rate},
         {"70", "71_72_73", "74_75"}},
        {"the member before the strap",
         {rate, kill, seat, rate, rate, rate, rate, kill, seat, strap, rate},
         {"70", "71_72_73", "74", "75"}},
        {"no rate between two kills", {rate, rate, kill, kill, seat, strap}, {"70_71"}},
        {"a group reloaded", {rate, rate, kill, strap, rate, rate, rate, group, rate}, {"70_71"}},
        {"kept by an app that noted neither member nor device",
         {rate, rate, unnoted, kill, seat, strap, rate},
         {"70_71", "72"}},
    };
    logic().setUpload_number(3);
    for (const auto& [name, steps, expected] : cases) {
        server().control("forget");
        LogicMgr& live = logic();
        live.setClassStudents({{.student_id = 12}});
        live.setDeviceID("Strap-1");
        int bpm = 70;
        for (const Step step : steps) {
            if (step == rate) {
                sample(bpm++);
                drive::pass(1);
            } else if (step == kill) {
                engine::KeyValueStore::get().erase("G_ClassStudents");
                endTheProcess();
                live.restartClassing();
            } else if (step == unnoted) {
                keepTheBufferAsBefore();
            } else if (step == seat || step == group) {
                std::vector<StudentItem> seats = {{.student_id = 12}};
                if (step == group) seats.push_back({.student_id = 13});
                live.setClassStudents(seats);
            } else {
                live.setDeviceID("Strap-1");
            }
        }
        live.uploadData();
        settle();

        const json::Document uploads = server().requests("upload_course_hr/");
        std::vector<std::string> sent;
        for (json::View upload : uploads.root()) {
            const json::View members = upload["members"];
            EXPECT_EQ(members["student_id"].asInt(), 12) << name;
            EXPECT_EQ(members["device_id"].asString(), "Strap-1") << name;
            sent.push_back(members["hr_data"].asString());
        }
        EXPECT_EQ(sent, expected) << name;
        EXPECT_THAT(unsent(), IsEmpty()) << name;
        if (BaseLayer* screen = layers().getLayerWithIndex(LayerPop_ClassingPop)) layers().close(screen);
        settle();
    }
}

TEST_F(LiveClassTest, RatesThatNeverHadTheirMemberEndWithTheirClass) {
    logic().setUpload_number(2);
    // A start of an app that did not keep the class's members, whose class never has its member again before the coach
    // signs out.
    engine::KeyValueStore::get().erase("G_ClassStudents");
    logic().reloadClass();
    logic().restartClassing();
    sample(70);
    sample(71);
    EXPECT_TRUE(logic().onLogout());
    signInAs(server().account());

    // The next class's member is no member of theirs.
    logic().setClassStudents({{.student_id = 13}});
    logic().setDeviceID("Strap-1");
    logic().setCourseID(34);
    logic().setActionType(ActionType_exercise);
    sample(80);
    logic().uploadData();
    settle();
    EXPECT_THAT(uploadedRates(), ElementsAre("80"));
}

TEST_F(LiveClassTest, ARestartedClassKnowsWhomItsRatesAreForWithoutTheServer) {
    // The server cannot be asked: the class has what it kept of its members, the start's or a reload's.
    const struct {
        const char* name;
        int reseatedTo;
        int student;
    } cases[] = {{"as it started", 0, 12}, {"reseated from the server", 13, 13}};
    logic().setUpload_number(3);
    for (const auto& [name, reseatedTo, student] : cases) {
        if (reseatedTo != 0) logic().setClassStudents({{.student_id = reseatedTo}});
        sample(70);
        endTheProcess();
        logic().restartClassing();
        logic().setDeviceID("Strap-1");
        for (int bpm : {71, 72, 73, 74}) sample(bpm);
        settle();
        // The sign-out ends the class, and the coach's next session sends what it left.
        EXPECT_TRUE(logic().onLogout());
        signInAs(server().account());
        const std::string of = " " + std::to_string(student);
        EXPECT_THAT(uploadedRatesAndMembers(), ElementsAre("70" + of, "71_72_73" + of, "74" + of)) << name;

        server().control("forget");
        logic().setClassStudents({{.student_id = 12}});
        logic().setUpload_number(3);
        logic().setCourseID(34);
        logic().setActionType(ActionType_exercise);
        logic().startCountdown();
    }
}

TEST_F(LiveClassTest, ACourseChosenWhileAClassRunsLeavesItsMembersAndSettings) {
    StudentClassItem next{.course_id = 35, .course_name = "团课", .need_device = NeedDevice_none};
    next.course_student_list = {{.student_id = 13}, {.student_id = 14}};
    next.course_student_list[0].dangerous_hr_upper_limit = 150;
    TaughtClass& taught = logic().taughtClass();
    EXPECT_FALSE(taught.prepare(next));
    EXPECT_THAT(logic().classStudents(), ElementsAre(12));
    EXPECT_EQ(logic().getCourseID(), 34);
    EXPECT_EQ(logic().getdangerous_hr_upper_limit(), 180);

    taught.end(TaughtClass::End::finished);
    EXPECT_TRUE(taught.prepare(next));
    EXPECT_THAT(logic().classStudents(), ElementsAre(13, 14));
    EXPECT_EQ(logic().getCourseID(), 35);
    EXPECT_EQ(logic().getdangerous_hr_upper_limit(), 150);
    EXPECT_EQ(logic().getneed_device(), NeedDevice_none);
}

TEST_F(LiveClassTest, RatesTakenWhileAnEndIsUnderWayGoWithTheClass) {
    using State = TaughtClass::State;
    enum Answer { taken, refused, killed };
    const struct {
        const char* name;
        Answer answer;
        State after;
        std::vector<std::string> sent;
    } cases[] = {
        {"the end taken", taken, State::none, {"70_71_72", "73", "80_81_82", "83"}},
        {"the end refused", refused, State::running, {"70_71_72", "73", "80_81_82", "83_84_85"}},
        {"a kill before the answer", killed, State::running, {"70_71_72", "73", "80_81_82", "83", "84_85"}},
    };
    TaughtClass& taught = logic().taughtClass();
    logic().setUpload_number(3);
    for (const auto& [name, answer, after, sent] : cases) {
        server().control("forget");
        for (int bpm : {70, 71, 72, 73}) sample(bpm);
        settle();
        // The server is asked to end the class, and the strap goes on until it answers.
        taught.beginEnd();
        EXPECT_EQ(taught.state(), State::ending) << name;
        for (int bpm : {80, 81, 82, 83}) sample(bpm);
        if (answer == taken) taught.end(TaughtClass::End::finished);
        if (answer == refused) taught.endRefused();
        if (answer == killed) {
            endTheProcess();
            logic().restartClassing();
            logic().setDeviceID("Strap-1");
        }
        EXPECT_EQ(taught.state(), after) << name;
        if (after == State::running) {
            for (int bpm : {84, 85}) sample(bpm);
            logic().uploadData();
        }
        settle();
        EXPECT_EQ(uploadedRates(), sent) << name;
        EXPECT_EQ(logic().taughtClass().outbox().buffer(), std::nullopt) << name;

        if (BaseLayer* screen = layers().getLayerWithIndex(LayerPop_ClassingPop)) layers().close(screen);
        settle();
        logic().setClassStudents({{.student_id = 12}});
        logic().setUpload_number(3);
        logic().setCourseID(34);
        logic().setActionType(ActionType_exercise);
    }
}

TEST_F(LiveClassTest, ARestartAddsOnlyTheTimeSinceTheClockWasLastWritten) {
    const auto files = [] {
        engine::files::waitForWrites();
        const std::string path = engine::files::writablePath() + "values.store";
        return std::pair(engine::files::read(path), engine::files::read(path + ".2"));
    };
    // The first second writes the store, so that both of its files hold the class.
    drive::pass(2);
    const auto before = files();
    drive::pass(48);
    // No other tick of the minute writes the disk: the clock and its stamp last written give the same time.
    EXPECT_EQ(files(), before);
    const engine::KeyValueStore onDisk(engine::files::writablePath() + "values.store");
    EXPECT_NEAR(onDisk.getInt("G_AllTime") + engine::clock::unixTime() - onDisk.getInt("G_DeltaAllTimeStamp"), 50, 1);

    // Twenty seconds in which no frame ran, as between a kill and the next start; the date is moved a day besides.
    engine::clock::advance(20);
    shiftDate(86400);
    logic().restartClassing();
    const int resumed = logic().getAllTime();
    EXPECT_NEAR(resumed, 70, 1);
    auto* screen = static_cast<PlainScreen*>(layers().getLayerWithIndex(LayerPop_ClassingPop));
    ASSERT_NE(screen, nullptr);
    EXPECT_THAT(screen->calls, ElementsAre("restart"));

    logic().setRunningType(RunningType_shown);
    logic().restartClassing();
    EXPECT_THAT(layers().pops(), SizeIs(1));
    EXPECT_EQ(logic().getRunningType(), RunningType_none);

    open(LayerPop_ClassesLayer);
    logic().setAllTimeStamp(0);
    logic().restartClassing();
    EXPECT_EQ(logic().getAllTime(), resumed);
}

TEST_F(LiveClassTest, AScanListsTheConnectedDeviceAndFollowsItsName) {
    java(ToNativeAction_deviceConnected, R"({"address":"AA","name":"Strap-1"})");
    java(ToNativeAction_deviceConnected, R"({"address":"ZZ","name":null})");
    java(ToNativeAction_deviceList, "{");
    EXPECT_THAT(logic().deviceMap, IsEmpty());

    java(ToNativeAction_bluetoothStatus, "1");
    java(ToNativeAction_deviceList, R"({"rows":[{"address":"BB","name":"Strap-2"},{"address":"CC","name":""},7]})");
    EXPECT_THAT(logic().deviceMap, ElementsAre(Pair("AA", "Strap-1"), Pair("BB", "Strap-2")));

    java(ToNativeAction_deviceList, R"({"rows":[{"address":"AA","name":"Strap-9"}]})");
    EXPECT_EQ(logic().getDeviceName(), "Strap-9");
}

TEST_F(LiveClassTest, ADateMovedBetweenRefusalsLosesNoRateAndChangesNoBatchsDay) {
    const struct {
        const char* name;
        int shift;
    } cases[] = {{"two days on", 2 * 86400}, {"a year back", -365 * 86400}};
    logic().setUpload_number(3);
    for (const auto& [name, shift] : cases) {
        server().control("forget");
        server().answer("upload_course_hr/", R"("times":null,"code":3,"msg":"稍后再试")");
        for (int bpm : {70, 71, 72}) sample(bpm);
        settle();
        shiftDate(shift);
        // The second try, the third and a fourth.
        for (double pause : {6.5, 11.5, 60.0}) {
            drive::pass(pause);
            settle();
        }
        EXPECT_EQ(server().requests("upload_course_hr/").root().size(), 4u) << name;
        // A day after the first refusal, and not before.
        engine::clock::advance(86400 - 180);
        drive::pass(61);
        settle();
        EXPECT_THAT(unsent(), ElementsAre("70_71_72")) << name;
        engine::clock::advance(120);
        drive::pass(61);
        settle();
        EXPECT_THAT(unsent(), IsEmpty()) << name;
    }
}

TEST_F(LiveClassTest, TheBatchesOfALostShopAreGivenUpAtOnceOrAfterADayAndTheCoachSeesALineForEach) {
    enum Loss { listed, aDayLater };
    const struct {
        const char* name;
        Loss loss;
    } cases[] = {{"a list without the shop", listed}, {"a day without a session in it", aDayLater}};
    for (const auto& [name, loss] : cases) {
        server().control("forget");
        // Two batches of the coach's shop 9, left by the app of before.
        startWithANewOutbox();
        const int user = logic().getUserID();
        engine::KeyValueStore::get().setString("G_UnsentUploads",
                                               engine::format("@%d 9 0 12 34 1 1000 100 101 70_71 7:Strap-1\n"
                                                              "@%d 9 0 12 34 1 1000 110 112 72_73_74 7:Strap-1\n",
                                                              user, user));
        logic().restartClassing();
        settle();
        drive::pass(61);
        settle();
        EXPECT_THAT(unsent(), ElementsAre("70_71", "72_73_74")) << name;

        if (loss == listed) {
            logic().taughtClass().shopsListed({1, 2});
        } else {
            engine::clock::advance(86400);
        }
        EXPECT_THAT(linesShown("个心率未能上传", 62),
                    ElementsAre("课程 34 的 2 个心率未能上传", "课程 34 的 3 个心率未能上传"))
            << name;
        EXPECT_THAT(unsent(), IsEmpty()) << name;
        EXPECT_THAT(uploadedRates(), IsEmpty()) << name;
        if (BaseLayer* screen = layers().getLayerWithIndex(LayerPop_ClassingPop)) layers().close(screen);
        settle();
    }
}

TEST_F(LiveClassTest, AnOutboxThatCannotBeReadIsKeptAsideAndTheCoachTold) {
    // One of a later version of the app is no damage, and the coach hears what it is.
    logic().restartClassing();
    logic().reloadClass();
    sqlite3* later = nullptr;
    ASSERT_EQ(sqlite3_open(outboxPath().c_str(), &later), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(later, "PRAGMA user_version=3", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(later);
    logic().restartClassing();
    EXPECT_THAT(linesShown("已另存", 2), ElementsAre("未上传的心率记录来自较新版本，已另存"));
    for (const char* suffix : {"", "-wal", "-shm"}) engine::files::remove(outboxPath() + ".unreadable" + suffix);

    startWithANewOutbox();
    ASSERT_TRUE(engine::files::writeAtomically(outboxPath(), "no database"));
    logic().restartClassing();
    EXPECT_THAT(linesShown("已另存", 2), ElementsAre("未上传的心率记录已损坏，已另存"));
    EXPECT_EQ(engine::files::read(outboxPath() + ".unreadable"), "no database");
    engine::files::remove(outboxPath() + ".unreadable");

    // The new one takes the class's rates.
    logic().setUpload_number(2);
    logic().setDeviceID("Strap-1");
    sample(70);
    sample(71);
    settle();
    EXPECT_THAT(uploadedRates(), ElementsAre("70_71"));
}

TEST_F(LiveClassTest, TheRatesThatTheStoreKeptBeforeTheOutboxAreTakenInOnceAndTheirKeysRemoved) {
    engine::KeyValueStore& store = engine::KeyValueStore::get();
    const char* const keys[] = {"G_UnsentUploads", "G_HeartRatesWaiting", "G_HeartRates",      "G_HeartRatesBegin",
                                "G_HeartRatesEnd", "G_HeartRatesStudent", "G_HeartRatesDevice"};
    logic().reloadClass();
    {
        const engine::KeyValueStore::Batch oneWrite;
        const int user = logic().getUserID();
        store.setString("G_UnsentUploads", engine::format("@%d 1 0 12 34 1 1000 100 101 60_61 7:Strap-1\n", user));
        // Without its device, which the class has.
        store.setString("G_HeartRatesWaiting", engine::format("@%d 1 0 12 34 1 1000 102 103 62_63 0:\n", user));
        store.setString("G_HeartRates", "64_65");
        store.setInt("G_HeartRatesBegin", 104);
        store.setInt("G_HeartRatesEnd", 105);
        store.setInt("G_HeartRatesStudent", 12);
        store.setString("G_HeartRatesDevice", "Strap-1");
        store.flush();
    }
    for (int start = 0; start < 2; ++start) {
        logic().restartClassing();
        logic().uploadData();
        settle();
        for (const char* name : keys) EXPECT_FALSE(store.has(name)) << name;
        endTheProcess();
        logic().setDeviceID("Strap-1");
    }
    EXPECT_THAT(uploadedRatesAndMembers(), ElementsAre("60_61 12", "62_63 12", "64_65 12"));
    EXPECT_THAT(unsent(), IsEmpty());
}

TEST_F(LiveClassTest, AClassWhoseEndTheStoreLostEndsOnTheDeviceAndALaterClassOfItsCourseGoesOn) {
    engine::KeyValueStore& store = engine::KeyValueStore::get();
    // What a store that could not write the end still holds of the class.
    const char* const numbers[] = {"G_CourseID",  "G_ActionType", "G_RunningType",
                                   "G_ClassMark", "G_ClassUser",  "G_ClassShop"};
    std::vector<std::int64_t> held;
    for (const char* name : numbers) held.push_back(store.getInt64(name));
    const std::string members = store.getString("G_ClassStudents");
    logic().taughtClass().end(TaughtClass::End::finished);
    {
        const engine::KeyValueStore::Batch oneWrite;
        for (std::size_t at = 0; at < std::size(numbers); ++at) store.setInt(numbers[at], held[at]);
        store.setString("G_ClassStudents", members);
        store.flush();
    }
    endTheProcess();
    logic().restartClassing();
    EXPECT_FALSE(logic().isClassRunning());
    EXPECT_EQ(layers().getLayerWithIndex(LayerPop_ClassingPop), nullptr);

    // The next class of the course began later.
    engine::clock::advance(5);
    logic().setClassStudents({{.student_id = 12}});
    logic().setCourseID(34);
    logic().setActionType(ActionType_exercise);
    endTheProcess();
    logic().restartClassing();
    EXPECT_TRUE(logic().isClassRunning());
    EXPECT_NE(layers().getLayerWithIndex(LayerPop_ClassingPop), nullptr);
}
