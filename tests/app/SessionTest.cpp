/*
 * Feeds server codes and sign-outs to the shared logic and checks what the screen, the Java side
 * and the files on disk are left with. Replies come either straight through the logic's callback
 * or by a request to the scripted server. Time is then passed by hand before the layers, texts and
 * messages that came of them are read.
 */
#include <sys/stat.h>

#include "api/ZR.h"
#include "api/ZRAction.h"
#include "app/LayerPop.h"
#include "platform/engine/Files.h"
#include "tests/app/CoreTest.h"

using namespace testing;
namespace files = engine::files;
using SessionTest = CoreTest;

TEST_F(SessionTest, EachServerCodeHasItsReaction) {
    const struct {
        int code;
        bool toast;
        std::vector<int> toJava;
    } cases[] = {{0, false, {}}, {1201, false, {}}, {1103, false, {7}}, {16008, false, {9}}, {1106, true, {}}};
    for (const auto& [code, toast, toJava] : cases) {
        SCOPED_TRACE(code);
        logic().zrFilterCallback(ZRAction_login, static_cast<ZRError>(code), "出错了");
        drive::pass(0.1);
        EXPECT_EQ(texts().size(), toast ? 1u : 0u);
        EXPECT_EQ(messageIds(), toJava);
        EXPECT_TRUE(ZR::getInstance()->isLogin());
    }
}

TEST_F(SessionTest, AnExpiredSessionIsSeenByTheScreenAndThenWipedOut) {
    const PhotoWallItem day{.studentId = 5, .uploadDate = "2024-05-06", .photos = {{"p001.jpg", "url"}}};
    PhotoWallItem escaping = day;
    escaping.uploadDate = "x/../kept";
    logic().photoWallList = {day, escaping};
    const std::string folder = files::writablePath();
    // Files are named student|date|photo, so the second item gives "5|x/../kept|p001.jpg". That
    // path leads to "kept|p001.jpg" only while the folder "5|x" exists; without it, the check
    // below that this file is kept would prove nothing.
    mkdir((folder + "5|x").c_str(), 0700);
    for (const char* name : {"5|2024-05-06|p001.jpg", "kept|p001.jpg"}) files::writeAtomically(folder + name, "photo");
    logic().studentList.resize(1);
    logic().setCourseID(4);
    logic().setActionType(ActionType_rest);
    logic().startCountdown();
    logic().receiveDeviceConnected("AA", "Strap-1");

    server().answer("get_shop_list/", R"("code":1108,"msg":"登录已过期")");
    // Stays 0 if the callback runs after the session has ended, so the 1108 expected below proves
    // the order as well as the code.
    int seenWhileSignedIn = 0;
    const auto note = [&](ZRAction, ZRError error, auto&, auto&) {
        if (ZR::getInstance()->isLogin()) seenWhileSignedIn = error;
    };
    ZR::getInstance()->get_shop_list(1, 0, 0, note, layers().mainLayer(), false);
    settle();

    EXPECT_EQ(seenWhileSignedIn, 1108);
    EXPECT_NE(layers().getMainLayerWithIndex(LayerPop_LoginLayer), nullptr);
    EXPECT_FALSE(files::exists(folder + "5|2024-05-06|p001.jpg"));
    EXPECT_TRUE(files::exists(folder + "kept|p001.jpg"));
    EXPECT_THAT(logic().studentList, IsEmpty());
    // The class is kept for its coach.
    EXPECT_TRUE(logic().isClassRunning());
    EXPECT_EQ(logic().getDeviceName(), "Strap-1");
    EXPECT_FALSE(logic().onLogout());
}

TEST_F(SessionTest, ASignOutInTheBackgroundShowsAfterTheReturn) {
    for (const char* name : {"RefreshData", "RefreshAvatar", "RefreshBackgroundUI"}) listen(name);
    stage.enterBackground();
    java(ToNativeAction_logout);
    drive::pass(1);
    EXPECT_THAT(takeHeard(), IsEmpty());

    stage.enterForeground();
    EXPECT_THAT(takeHeard(), ElementsAre("RefreshData", "RefreshAvatar", "RefreshBackgroundUI"));
    drive::pass(0.2);
    // The login layer takes the place of the home layer between 0.2 s and 0.3 s after the return.
    EXPECT_EQ(layers().mainLayer()->tag(), LayerPop_HomeLayer);
    drive::pass(0.1);
    EXPECT_EQ(layers().mainLayer()->tag(), LayerPop_LoginLayer);
}
