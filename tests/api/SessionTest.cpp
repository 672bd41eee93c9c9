// What the session takes from replies, what it keeps over a restart, and how it ends.

#include <gmock/gmock.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include "api/ZRAction.h"
#include "api/ZRData.h"
#include "base/Deployment.h"
#include "platform/engine/Files.h"
#include "tests/api/ApiTest.h"
#include "tests/api/SessionText.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// A fragment without the outer braces of the reply. Its gender 2 differs from the 0 of a new
// session and the 1 after a sign-out, and the token's <, & and > would expose a store that mangles
// markup characters.
constexpr const char* profileReply = R"("code":0,"data":{"user_id":9,"account":"139","token":"t<&>","nickname":"李娜",)"
                                     R"("sex":2,"age":30,"birthday":"1990-01-02","avatar":"a.jpg"})";

// Checks the session from two sides: sessionText() reads what this process holds in memory, while
// afterRestart() lets a second process load what the files hold.
class Session : public ApiTest {
protected:
    void signInAsLiNa() {
        server.answer("login/", profileReply);
        zr.login("139", "secret", callback, &screen, false);
        EXPECT_THAT(events(), ElementsAre("reply 5 0 ||", "filter 5 0 "));
    }

    /// The session as a new process finds it.
    std::string afterRestart() const {
        // Settings are written in the background; without the wait the child could read the state
        // before the last change.
        engine::files::waitForWrites();
        FILE* child = popen(("'" PRINT_SESSION "' '" + server.folder() + "'").c_str(), "r");
        std::string output;
        for (int next = 0; (next = std::fgetc(child)) != EOF;) output += static_cast<char>(next);
        EXPECT_EQ(pclose(child), 0);
        // The child may log before the session, which it prints after a newline as its last line.
        // Without a newline in the output, npos + 1 wraps to 0 and the whole text is returned.
        return output.substr(output.rfind('\n') + 1);
    }

    ZRData& data = *ZRData::getInstance();
};

TEST_F(Session, OutlastsTheProcessUntilASignOut) {
    EXPECT_EQ(sessionText(), "out user 0,, profile ,0,0,, shop 0,,,");

    signInAsLiNa();
    EXPECT_TRUE(zr.setShopID(3));
    EXPECT_FALSE(zr.setShopID(3));
    zr.setShopName("北京店");
    zr.setShopShortName("北京");
    zr.setCoachSubject("私教");
    EXPECT_EQ(afterRestart(), "in user 9,139,t<&> profile 李娜,2,30,1990-01-02,a.jpg shop 3,北京店,北京,私教");
    EXPECT_EQ(sessionText(), afterRestart());

    zr.onLogout();
    // A sign-out clears the user ID, token and shop but keeps the account and the coach subject;
    // the gender becomes 1, not the 0 of a session that was never signed in.
    EXPECT_EQ(afterRestart(), "out user 0,139, profile ,1,0,, shop 0,,,私教");
    EXPECT_EQ(sessionText(), afterRestart());

    data.setUserID(9);
    data.setAccountID("");
    EXPECT_FALSE(zr.isLogin());
}

TEST_F(Session, IsNotDamagedByRefusalsOrWronglyTypedProfiles) {
    signInAsLiNa();
    const std::string before = sessionText();

    // In turn: a refusal whose data must be ignored, an accepted reply whose fields have a wrong
    // type or range (1.5 is no integer, 5000000000 is past 32 bits), data that is a list, and JSON
    // that breaks off.
    for (const char* answer : {
             R"("code":1,"data":{"user_id":1,"nickname":"x","token":"x"})",
             R"("code":0,"data":{"user_id":"1","account":1,"token":null,"nickname":[],"sex":1.5,"age":5000000000})",
             R"("code":0,"data":[{"user_id":1}])",
             R"("body":"{\"code\":0,\"data\":{\"user_id\":1,")",
         }) {
        server.answer("get_user_info/", answer);
        zr.get_user_info(callback, &screen, false);
        events();
        EXPECT_EQ(sessionText(), before) << answer;
    }
    EXPECT_EQ(afterRestart(), before);
}

/// Counts the times that the settings file is put in place, so that a test sees how many writes a step takes.
class SettingsWrites {
public:
    explicit SettingsWrites(const std::string& folder) : watch_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        // Writes that were under way before the watch exists are let through first, or take()
        // could count them.
        engine::files::waitForWrites();
        inotify_add_watch(watch_, folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
    }
    SettingsWrites(const SettingsWrites&) = delete;
    SettingsWrites& operator=(const SettingsWrites&) = delete;
    ~SettingsWrites() { close(watch_); }

    // Gives the count since the last call, as reading the events removes them from the queue. The
    // descriptor does not block, so read() returns -1 once the queue is empty and the loop ends.
    int take() {
        engine::files::waitForWrites();
        alignas(inotify_event) char events[4096];
        int count = 0;
        for (ssize_t size = 0; (size = read(watch_, events, sizeof events)) > 0;) {
            for (ssize_t at = 0; at < size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                // An event with len 0 has no name to read. A file under another name, such as a
                // temporary one, is not counted.
                count += event->len > 0 && std::string(event->name) == "VantorDefault.crypto";
                // Records vary in length: the next one starts after the fixed part and the len
                // bytes of the padded name.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return count;
    }

private:
    int watch_;
};

TEST_F(Session, EachReplyShopChoiceOrSignOutIsOneWriteOfTheSettingsFile) {
    SettingsWrites writes(server.folder());
    signInAsLiNa();
    EXPECT_EQ(writes.take(), 1);
    signInAsLiNa();
    // The same reply again changes no field, so nothing is written.
    EXPECT_EQ(writes.take(), 0);
    data.setNickname("王芳");
    data.setNickname("王芳");
    EXPECT_EQ(writes.take(), 1);
    zr.setCurrentShop(3, "北京店", "北京", "私教");
    EXPECT_EQ(writes.take(), 1);
    EXPECT_THAT(afterRestart(), testing::EndsWith("shop 3,北京店,北京,私教"));
    zr.onLogout();
    EXPECT_EQ(writes.take(), 1);
    EXPECT_EQ(afterRestart(), "out user 0,139, profile ,1,0,, shop 0,,,私教");
}

TEST_F(Session, FollowsProfileChangesThatTheServerAccepts) {
    signInAsLiNa();
    // Scripts the reply to whatever send() requests, waits for the outcome and gives the nickname
    // that the session then holds.
    const auto nicknameAfter = [&](const char* answer, const auto& send) {
        server.answer("*", answer);
        send();
        events();
        return zr.getNickname();
    };
    const char* refused = R"("code":1)";
    const char* accepted = R"("code":0,"data":{"nickname":"replied"})";

    const auto update = [&] { zr.update_user("updated", 1, "", callback, &screen, false); };
    EXPECT_EQ(nicknameAfter(refused, update), "李娜");
    // The accepted name is the one sent, not the "replied" of the answer; getUserInfo() below
    // takes the reply's.
    EXPECT_EQ(nicknameAfter(accepted, update), "updated");
    EXPECT_THAT(sessionText(), HasSubstr("updated,1,30,1990-01-02"));

    const auto save = [&] { zr.saveUserInfo("saved", 1, "", "", callback, &screen, false); };
    EXPECT_EQ(nicknameAfter(refused, save), "updated");
    EXPECT_EQ(nicknameAfter(accepted, save), "saved");
    EXPECT_EQ(data.getNicknameCache(), "");

    EXPECT_EQ(nicknameAfter(accepted, [&] { zr.get_source_list(0, 0, callback, &screen, false); }), "saved");
    EXPECT_EQ(nicknameAfter(accepted, [&] { zr.getUserInfo(callback, &screen, false); }), "replied");
    const auto book = [&] { zr.add_course({}, {}, "", "", {}, callback, &screen, false); };
    EXPECT_EQ(nicknameAfter(R"("code":0,"data":{"nickname":"booked"})", book), "booked");

    // Data that holds a number past the largest double is data all the same.
    const auto saveAgain = [&] { zr.saveUserInfo("again", 1, "", "", callback, &screen, false); };
    EXPECT_EQ(nicknameAfter(R"("body":"{\"code\":0,\"data\":{\"height\":10e308}}")", saveAgain), "again");
}

TEST_F(Session, LeavesNoSecretInTheLog) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // The capture has already begun, so the sign-in with the server's password is covered too.
    signIn();
    for (const char* answer : {R"("status":500)", R"("drop":true)", R"("body":"<html>")"}) {
        server.answer("update_password/", answer);
        zr.update_password(server.password(), server.password(), callback, &screen, true);
        events();
    }
    const std::string log = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();

    for (const std::string& secret :
         {server.password(), data.getToken(), deployment().signSalt, deployment().settingsKey}) {
        EXPECT_THAT(log, testing::Not(HasSubstr(secret)));
    }
}

TEST_F(Session, StaysEndedWhenAReplyRacesTheSignOut) {
    signInAsLiNa();

    // The worst moment: the reply has already been let in.
    onHide = [&] { zr.onLogout(); };
    server.answer("get_user_info/", profileReply);
    zr.get_user_info(callback, &screen, true);

    // No reply event appears: the sign-out during the hide keeps the reply, though it carries a
    // full profile, from reaching the callback.
    EXPECT_THAT(events(), ElementsAre("show 27", "hide 27"));
    EXPECT_EQ(afterRestart(), "out user 0,139, profile ,1,0,, shop 0,,,");
}

TEST_F(Session, EndsCleanlyWhileOtherThreadsUseIt) {
    server.answer("*", std::string(R"("times":null,)") + profileReply);
    std::atomic<bool> done = false;
    std::jthread other([&] {
        // A screen of its own, so that deleteZRRef() concerns this thread's requests and not those
        // of the main thread.
        zr::ZRRef otherScreen;
        while (!done) {
            zr.setShopName(zr.getNickname());
            zr.startSendRequest(ZRAction_login, false, &otherScreen);
            zr.deleteZRRef(&otherScreen);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });

    for (int round = 0; round < 20; ++round) {
        signInAsLiNa();
        // Clears the requests of earlier rounds, so that the wait for one get_user_info/ request
        // below means this round's.
        server.control("forget");
        zr.get_user_info(callback, &screen, true);
        std::jthread signOut([&] {
            server.requests("get_user_info/", 1);
            zr.onLogout();
        });
        for (int course = 0; course < 3; ++course) zr.del_course(course, callback, &screen, true);
        signOut.join();
        events();
        // The shop is left out of the comparison, since the other thread may set its name at any
        // time.
        EXPECT_THAT(sessionText(), HasSubstr("out user 0,139, profile ,1,0,,"));
    }
    // The loop reads no stop token, so without this the jthread's destructor would join a thread
    // that does not end.
    done = true;
}

}  // namespace
