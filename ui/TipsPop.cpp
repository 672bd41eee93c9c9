#include "ui/TipsPop.h"

#include "ui/VisibleRect.h"
#include "ui/Widgets.h"

namespace {

constexpr int boxActionTag = 100;
constexpr float defaultDelay = -1;

}  // namespace

bool TipsPop::init() {
    setSize(VisibleRect::size());
    box_ = ui::addStretchedImage(this, "tips_bg.png", {}, anchor::middle, center(), 1);
    box_->setCascadeOpacity(true);
    box_->setOpacity(0);

    spinner_ = ui::addImage(box_, "tips_progress.png", anchor::middle, box_->center() + Vec2(0, 25));
    text_ = ui::addLabel(box_, "", style::bodyWhite, anchor::middle, box_->center());
    text_->setMaxLineWidth(box_->width() * 0.7f);
    return true;
}

void TipsPop::onExit() {
    unblockTouches();
    Node::onExit();
}

void TipsPop::showTipsInfo(const std::string& text, bool fade, bool stayUntilTouched) {
    if (!stayUntilTouched) return showTipsInfo(text, fade);
    showToast(text, {action::fadeIn(fade ? fadeInTime_ : 0), action::delay(displayTime_),
                     action::call([this] { delayDestoryTips(); })});
}

void TipsPop::showTipsInfo(const std::string& text, bool fade) {
    showTipsInfo(text, fade ? fadeInTime_ : 0, displayTime_, fade ? fadeOutTime_ : 0);
}

void TipsPop::showTipsInfo(const std::string& text, float fadeIn, float display, float fadeOut) {
    showToast(text, {action::fadeIn(fadeIn), action::delay(display), action::fadeOut(fadeOut),
                     action::call([this] { destoryTips(); })});
}

void TipsPop::showToast(const std::string& text, std::vector<engine::Action> steps) {
    if (!box_) return;
    takeTouches();
    spinner_->setVisible(false);
    text_->setText(text);
    box_->run(action::sequence(std::move(steps)), boxActionTag);
}

void TipsPop::showLoading(const std::string& text, bool fade, bool autoHide, float delay) {
    loading_ = true;
    if (!box_) return;
    box_->stopAllActions();
    takeTouches();

    text_->setY(box_->height() * 0.25f);
    text_->setText(text);
    spinner_->setVisible(true);
    stopSpinner();
    spinner_->run(action::repeatForever(action::rotateBy(1, 360)));

    const bool ownDelay = !fade && !autoHide && delay != defaultDelay;
    box_->run(action::sequence({action::delay(ownDelay ? delay : showDelay_), action::fadeIn(fade ? fadeInTime_ : 0),
                                action::delay(autoHide ? displayTime_ : timeout_),
                                action::call([this] { hideLoading(false); })}),
              boxActionTag);
}

void TipsPop::hideLoading(bool animated) {
    loading_ = false;
    unblockTouches();
    if (!box_) return;

    box_->stopAllActions();
    if (animated) {
        box_->run(action::sequence({action::delay(fadeOutTime_), action::call([this] { popVisible(false); })}));
    } else {
        popVisible(false);
    }
}

void TipsPop::popVisible(bool visible) {
    if (!box_) return;
    box_->setOpacity(visible ? 255 : 0);
    stopSpinner();
}

void TipsPop::stopSpinner() {
    spinner_->stopAllActions();
    spinner_->setRotation(0);
}

void TipsPop::takeTouches() {
    if (!isBlockingTouches()) blockTouches([this] { onTouch(); });
}

void TipsPop::onTouch() {
    if (!std::exchange(closeOnTouch_, false)) return;
    const auto close = [this, loading = loading_] { loading ? hideLoading(false) : destoryTips(); };
    box_->run(action::sequence({action::fadeOut(fadeOutTime_), action::call(close)}), boxActionTag);
}
