/*
 * Opens, closes and taps the app's layers on a stage whose time moves only as a test passes it,
 * then checks where the layers stand and what they were told. Each test goes through the one layer
 * manager from layers(), so the order of steps matters: a later expectation builds on the pops and
 * dialogs left by earlier lines. Short drive::pass() calls look into a running slide or delay,
 * while settle() lets it finish. Back keys and heart rates come in through java(), as messages
 * from the platform.
 */
#include "api/ZR.h"
#include "api/ZRAction.h"
#include "app/LayerPop.h"
#include "app/Text.h"
#include "tests/app/CoreTest.h"
#include "ui/TipsPop.h"
#include "ui/Widgets.h"

using namespace testing;
using LayerMgrTest = CoreTest;

namespace {

// Dialogs hang on the logic node and not on a layer, so null here stands for no dialog left.
Node* dialog() {
    return logic().childNamed("dialog");
}

// center() is in the node's own space, while tap() is given scene points.
Vec2 middleOf(const Node* node) {
    return node->pointToScene(node->center());
}

}  // namespace

TEST_F(LayerMgrTest, PopsSlideInGiveWayAndComeBackOnce) {
    PlainScreen* below = open(LayerPop_StudentInfoPop);
    drive::pass(0.6);
    EXPECT_THAT(below->calls, IsEmpty());
    // "appear" comes between 0.6 and 0.7 s after opening, so a screen is not told before its slide
    // is nearly or fully done.
    drive::pass(0.1);
    EXPECT_THAT(below->calls, ElementsAre("appear"));

    PlainScreen* top = open(LayerPop_SelectShopLayer);
    settle();
    EXPECT_NEAR(below->x(), -164, 0.01);
    // The new pop lies beneath the one it pushes aside, yet getPrevPop() returns the new one.
    EXPECT_LT(top->zOrder(), below->zOrder());
    EXPECT_EQ(layers().getPrevPop(), top);

    listen("UpdateOpenClicked");
    layers().close(top);
    drive::pass(0.1);
    // A second close 0.1 s into the first must not announce the closing again: one
    // "UpdateOpenClicked" is heard, not two.
    layers().close(top);
    settle();
    EXPECT_NEAR(below->x(), 0, 0.01);
    EXPECT_THAT(takeHeard(), SizeIs(1));
    EXPECT_EQ(layers().getLayerWithIndex(LayerPop_SelectShopLayer), nullptr);

    PlainScreen* rising = open(LayerPop_TransferProductLayer);
    // Read before a frame passes: this layer starts 1334 below its place and rises, and the pop
    // under it stays at 0 instead of moving to -164.
    EXPECT_EQ(rising->position(), Vec2(0, -1334));
    settle();
    EXPECT_NEAR(rising->y(), 0, 0.01);
    EXPECT_NEAR(below->x(), 0, 0.01);

    layers().close(rising);
    drive::pass(0.3);
    EXPECT_LT(rising->y(), -1000);
    settle();
    EXPECT_NEAR(below->x(), 0, 0.01);
    EXPECT_EQ(layers().getPrevPop(), below);
}

TEST_F(LayerMgrTest, AWizardClosesItsPagesAtOnce) {
    for (int number : {137, 138, 139, 140}) open(static_cast<LayerPop>(number));
    settle();
    bool calledBack = false;
    layers().removePopWithLayer(layers().getPrevPop(), action::call([&] { calledBack = true; }), true, 2, true);
    // The page is gone before a frame passes, but the callback waits for the frames that settle()
    // runs.
    EXPECT_EQ(layers().getLayerWithIndex(LayerPop_AddStudentPop), nullptr);
    EXPECT_FALSE(calledBack);

    settle();
    EXPECT_TRUE(calledBack);
    ASSERT_THAT(layers().pops(), ElementsAre(layers().getLayerWithIndex(LayerPop_AddUserPop)));
    // The page that remains keeps its moved-aside position; it does not slide back to 0 here.
    EXPECT_NEAR(layers().getPrevPop()->x(), -164, 0.01);
}

TEST_F(LayerMgrTest, OnlyANewMainLayerRemovesPopsAndDialogs) {
    // The reference keeps the pop alive after its removal, so that isInScene() can still be asked
    // below.
    const RefPtr<PlainScreen> pop = open(LayerPop_StudentInfoPop);
    // The handler fails the test if called: removing a dialog must not count as an answer to it.
    layers().showDialog("", "删除？", "取消", "确定", true, [](Node*, TouchPhase) { FAIL(); });
    layers().showSpriteDialog(7);

    for (int number : {3, 0, 5, 100, 165}) EXPECT_EQ(open(static_cast<LayerPop>(number)), nullptr) << number;
    EXPECT_EQ(layers().getPrevPop(), pop.get());
    EXPECT_NE(dialog(), nullptr);

    EXPECT_NE(open(LayerPop_LoginLayer), nullptr);
    settle();
    EXPECT_FALSE(pop->isInScene());
    EXPECT_EQ(layers().getPrevPop(), nullptr);
    EXPECT_EQ(dialog(), nullptr);

    // Nothing points at what has gone.
    layers().showClassButton(true, {}, "私教");
    EXPECT_THAT(texts(), IsEmpty());
    layers().showSpriteDialog(8);
}

TEST_F(LayerMgrTest, TheBackKeyTakesDialogsThenThePopThenGoesBackToJava) {
    PlainScreen* pop = open(LayerPop_StudentInfoPop);
    layers().showDialog("", "第一个", "取消", "确定", false, {});
    layers().showSpriteDialog(7);

    // The dialog opened last goes first, so the text of the earlier one is still there.
    java(ToNativeAction_backKey);
    EXPECT_THAT(texts(), Contains("第一个"));
    java(ToNativeAction_backKey);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_THAT(pop->calls, IsEmpty());
    java(ToNativeAction_backKey);
    // The key does not close the pop itself; the pop is told as if its left button were pressed,
    // and the test closes it below.
    EXPECT_THAT(pop->calls, ElementsAre("LeftButton"));
    EXPECT_THAT(messageIds(), IsEmpty());

    layers().close(pop);
    // Sent without settling first: a pop that is closing no longer takes the key.
    java(ToNativeAction_backKey);
    EXPECT_THAT(messageIds(), ElementsAre(8));
}

TEST_F(LayerMgrTest, ThePictureHintLeadsToTheBodyGuide) {
    tap(middleOf(layers().showSpriteDialog(6)->childNamed("rightDialog")));
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(layers().getPrevPop(), nullptr);

    tap(middleOf(layers().showSpriteDialog(7)->childNamed("leftDialog")));
    EXPECT_EQ(dialog(), nullptr);
    auto* guide = static_cast<PlainScreen*>(layers().getLayerWithIndex(LayerPop_GuideAddUserBodyPop));
    ASSERT_NE(guide, nullptr);
    // The 7 given to showSpriteDialog() has travelled through the tap to the guide.
    EXPECT_THAT(guide->calls, ElementsAre("student 7"));
}

TEST_F(LayerMgrTest, TheClassButtonShowsTheClassAndReopensIt) {
    logic().setActionType(ActionType_exercise);
    // One updateTime() adds a second: 3725 = 1 × 3600 + 2 × 60 + 5, shown as 01:02:05.
    logic().setAllTime(3724);
    // Thirteen characters, of which the button shows twelve and then dots.
    layers().showClassButton(true, {}, "一二三四五六七八九十甲乙丙");
    logic().updateTime();
    java(ToNativeAction_heartRate, "88");
    EXPECT_THAT(texts(), IsSupersetOf({"一二三四五六七八九十甲乙...", "01:02:05", "88"}));

    tap(middleOf(layers().mainLayer()->childNamed("start")));
    EXPECT_NE(layers().getLayerWithIndex(LayerPop_ClassingPop), nullptr);
}

TEST_F(LayerMgrTest, ToastsSwallowTouchesWhileTheyLast) {
    int taps = 0;
    const Vec2 point(100, 900);
    ui::addButton(layers().mainLayer(), {.size = Size(50, 50), .position = point})->onTap([&] { ++taps; });

    layers().addTips("已保存");
    tap(point);
    EXPECT_THAT(texts(), ElementsAre("已保存"));
    drive::pass(1.3);
    EXPECT_THAT(texts(), IsEmpty());

    layers().addTips("请看", true, true);
    // This early tap neither closes the toast nor reaches the button; the one after 5 s closes it.
    tap(point);
    drive::pass(5);
    EXPECT_THAT(texts(), ElementsAre("请看"));
    tap(point);
    EXPECT_THAT(texts(), IsEmpty());
    // Three taps so far, and even the one that closed a toast did not reach the button beneath.
    EXPECT_EQ(taps, 0);

    layers().addTips("");
    tap(point);
    EXPECT_EQ(taps, 1);
}

TEST_F(LayerMgrTest, ALoadingBoxAppearsLateAndEndsWithTheReplyOrTheTimeOut) {
    BaseLayer* screen = layers().mainLayer();
    TipsPop* box = screen->loadPop();
    ZR::getInstance()->startSendRequest(ZRAction_student_bind_code, true, screen);
    drive::pass(0.9);
    // Touches are blocked from the start, though the box shows its text only after about a second.
    EXPECT_TRUE(box->isBlockingTouches());
    EXPECT_THAT(texts(), IsEmpty());
    drive::pass(0.2);
    EXPECT_THAT(texts(), ElementsAre(tr(Text::sendingCode)));
    drive::pass(15);
    EXPECT_FALSE(box->isBlockingTouches());
    stage.drawIfNeeded();
    EXPECT_EQ(stage.idleSeconds(), std::nullopt) << "the spinner still turns";

    ZR::getInstance()->startSendRequest(ZRAction_login, true, screen);
    // The reply comes at 0.5 s, before the box would show; looking at 1.5 s proves that it does
    // not turn up late.
    drive::pass(0.5);
    logic().receiveResponseCallback(ZRAction_login, ZRCode_failed, screen);
    drive::pass(1);
    EXPECT_FALSE(box->isBlockingTouches());
    EXPECT_THAT(texts(), ElementsAre(tr(Text::networkFailure)));
}

TEST_F(LayerMgrTest, AQueuedLoadingTaskSkipsARequesterThatHasGone) {
    auto requester = std::make_unique<zr::ZRRef>();
    ZR::getInstance()->startSendRequest(ZRAction_login, true, requester.get());
    logic().receiveResponseCallback(ZRAction_login, ZRCode_received, requester.get());
    // The requester is taken off before it is freed, while the reply's task may still be queued.
    ZR::getInstance()->deleteZRRef(requester.get());
    requester.reset();
    settle();  // The address sanitizer judges.

    // A screen that leaves while its box is queued gets no box; one that stays gets it.
    BaseLayer* screen = layers().mainLayer();
    TipsPop* box = screen->loadPop();
    ZR::getInstance()->startSendRequest(ZRAction_login, true, screen);
    // The screen itself lives on, so a missing box can only come from this call.
    ZR::getInstance()->deleteZRRef(screen);
    drive::pass(2);
    EXPECT_FALSE(box->isBlockingTouches());
    EXPECT_THAT(texts(), IsEmpty());

    // The removal dropped only what was queued: a new request of the same screen gets its box.
    ZR::getInstance()->startSendRequest(ZRAction_login, true, screen);
    drive::pass(2);
    EXPECT_TRUE(box->isBlockingTouches());
    EXPECT_THAT(texts(), ElementsAre(tr(Text::loading)));
    logic().receiveResponseCallback(ZRAction_login, ZRCode_received, screen);
    settle();
    EXPECT_FALSE(box->isBlockingTouches());
}
