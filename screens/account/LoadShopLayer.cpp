/*
 * Fills a progress bar while the server is asked for the user's shops, then either enters home or
 * offers a retry and a sign-out. Each attempt runs through `loadShop`, which resets the view,
 * starts two timers and sends the request. `setFailed` is the switch between the loading view and
 * the two buttons, and it stops both timers whichever way it is called.
 */
#include "screens/account/LoadShopLayer.h"

#include "screens/Screen.h"
#include "screens/account/CurrentShop.h"

namespace {

constexpr int progressSteps = 200;
constexpr char progressTimer[] = "progress";
constexpr char timeoutTimer[] = "timeout";

}  // namespace

bool LoadShopLayer::init() {
    if (!BaseLayer::init()) return false;
    loadPop();
    ui::addImage(this, "loading_shop.png", anchor::middle, center());
    ui::addImage(this, "kestrov_logo.png", anchor::middle, center() + Vec2(0, 100));
    addProgressBar();
    reloadButton_ = addButton("reload", "refresh_btn", "重新加载", 320);
    logoutButton_ = addButton("logout", "logout_btn", "退出登录", 180);
    // Comes last because `setFailed` touches the progress bar and both buttons, which are null
    // until the lines above have made them.
    loadShop();
    return true;
}

void LoadShopLayer::addProgressBar() {
    progressBar_ = ui::addImage(this, "login_progress_bg.png", anchor::middle, {width() / 2, 26});
    ui::addLabel(progressBar_, "店铺信息加载中...", {font::regular, 28, {128, 136, 153}}, anchor::middle,
                 {progressBar_->width() / 2, 50});
    // Anchored at its left edge, so that widening it in `updateProgress` makes it grow to the
    // right.
    ball_ = ui::addStretchedImage(progressBar_, "progress_ball.png", {}, anchor::middleLeft,
                                  {0, progressBar_->height() / 2});
}

Button* LoadShopLayer::addButton(const std::string& name, const std::string& picture, const std::string& title,
                                 float y) {
    return ui::addButton(this,
                         {.name = name,
                          .picture = picture + "_bounce.png",
                          .pressed = picture + "_press.png",
                          .title = title,
                          .style = style::plainLargeWhite,
                          .position = {width() / 2, y}},
                         touchHandler());
}

void LoadShopLayer::loadShop() {
    // Must precede the `schedule` calls: it also removes both timers, so after them it would stop
    // the attempt that is just starting.
    setFailed(false);
    // A retry finds the ball as wide as the last attempt left it.
    ball_->setSize(ball_->pictureSize());
    const int timeout = api().getTimeoutForConnect();
    schedule(
        progressTimer, timeout / progressSteps, [this](float) { updateProgress(); }, progressSteps);
    // A reply that is no envelope reaches no callback.
    schedule(
        timeoutTimer, timeout, [this](float) { setFailed(true); }, 0);
    api().get_shop_list(-1, 0, 0, onReply([this](const Reply& reply) { parseShopList(reply); }), this, true);
}

void LoadShopLayer::updateProgress() {
    // The ball starts at its picture's width, so only the rest of the bar is shared out. With a
    // bar of 640 and a picture of 40, each step adds 600 / 200 = 3.
    const float step = (progressBar_->width() - ball_->pictureSize().width) / progressSteps;
    ball_->setSize({ball_->width() + step, ball_->height()});
}

void LoadShopLayer::parseShopList(const Reply& reply) {
    if (!reply.ok()) return setFailed(true);
    // False means that no shop could be entered, which ends in the same retry view as a failed
    // request, but with a tip.
    if (enterHomeWithShops(reply.data["rows"])) return;
    layers().addTips("无店铺列表");
    setFailed(true);
}

void LoadShopLayer::setFailed(bool failed) {
    reloadButton_->setVisible(failed);
    logoutButton_->setVisible(failed);
    progressBar_->setVisible(!failed);
    unschedule(progressTimer);
    unschedule(timeoutTimer);
}

void LoadShopLayer::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == "reload") loadShop();
    if (name == "logout") confirmSignOut();
}
