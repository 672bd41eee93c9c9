// The navigation bar's share of BaseLayer.

#include "app/Text.h"
#include "ui/BaseLayer.h"
#include "ui/TopBarNode.h"

namespace {

constexpr engine::Gradient barGradient{color::bar, {48, 55, 73}, {0, 0.5}};
constexpr int barZ = 100;
// Measured upwards from the bar's lower edge.
constexpr float barCenterLine = 34;
constexpr int disabledOpacity = 150;

// The id has to be the value of a `Text::Id`; the cast does not check it.
std::string languageText(int id) {
    return tr(static_cast<Text::Id>(id));
}

}  // namespace

// Makes the bar on the first call and returns the same one afterwards, so a screen that never asks
// has none. The background is placed by its lower edge, 100 below the visible top: if that top is
// at 1334, it stands at 1234, which is what `getTopY` then reports. The `TopBarNode` is a child of
// the background, so its position counts from there.
TopBarNode& BaseLayer::topBar() {
    if (!topBar_) {
        auto* background = engine::GradientLayer::create(barGradient, {VisibleRect::width(), getDeltaHeight()});
        topBarBackground_ = ui::place(this, background, VisibleRect::leftTop() - Vec2(0, getDeltaHeight()), barZ);
        topBar_ = ui::place(background, TopBarNode::create(), {0, barCenterLine});
    }
    return *topBar_;
}

// Belongs in a screen's `init`: touches are blocked in `onEnter`, so a call after that waits for
// the next entry. The arrow reports to `touchEvent`, as the back key does.
void BaseLayer::addTitleBar(const std::string& title) {
    enableListener(true);
    setTitleText(title);
    enableTopBarLeftImage("btn_back_normal.png", touchHandler());
}

void BaseLayer::addEditorBar(const std::string& title) {
    enableListener(true);
    setTitleText(title);
    enableTopBarLeftText("取消", color::white, touchHandler());
    enableTopBarRightText("完成", color::accent, touchHandler());
    // Comes last, as it acts on the right button that the line before has made.
    setDoneEnabled(false);
}

// The opacity shows the user the state set in the first line: 255 when on, 150 when off.
void BaseLayer::setDoneEnabled(bool enabled) {
    setRightBtnEnabled(enabled);
    setRightBtnOpacity(enabled ? 255 : disabledOpacity);
}

// Like the other methods that put something into the bar, it goes through `topBar()`, so they can
// be called in any order and the first one makes the bar.
void BaseLayer::setTitleText(const std::string& text, Color color) {
    topBar().setTitleTextInfo(text, color);
}

// The text is looked up now and the bar receives a finished string, so a change of language needs
// another call.
void BaseLayer::setTitleTextLanguageID(int id, Color color) {
    setTitleText(languageText(id), color);
}

void BaseLayer::setTitleTextButton(const std::string& text, Color color, TouchCallback callback) {
    topBar().setTitleTextButton(text, color, std::move(callback));
}

void BaseLayer::setTitleTextButton(int id, Color color, TouchCallback callback) {
    setTitleTextButton(languageText(id), color, std::move(callback));
}

void BaseLayer::enableTopBarLeftImage(const std::string& picture, TouchCallback callback) {
    topBar().setLeftImageButton(picture, std::move(callback));
}

void BaseLayer::enableTopBarLeftText(const std::string& text, Color color, TouchCallback callback) {
    topBar().setLeftTextButton(text, color, std::move(callback));
}

void BaseLayer::enableTopBarLeftAvatar(const std::string& picture, TouchCallback callback) {
    topBar().setLeftAvatarButton(picture, std::move(callback));
}

void BaseLayer::enableTopBarRightImage(const std::string& picture, TouchCallback callback) {
    topBar().setRightImageButton(picture, std::move(callback));
}

void BaseLayer::enableTopBarRightText(const std::string& text, Color color, TouchCallback callback) {
    topBar().setRightTextButton(text, color, std::move(callback));
}

void BaseLayer::enableTopBarRightLanguageID(int id, Color color, TouchCallback callback) {
    enableTopBarRightText(languageText(id), color, std::move(callback));
}

void BaseLayer::enableTopBarRightTextWithDate(const std::string& text, Color color, TouchCallback callback) {
    topBar().setRightBtnWithDate(text, color, std::move(callback));
}

void BaseLayer::enableTopBarRightTextWithList(const std::string& text, Color color, TouchCallback callback) {
    topBar().setRightBtnWithList(text, color, std::move(callback));
}

// Only `id` is translated; `text` is passed on as it is.
void BaseLayer::enableTopBarSearchButton(const std::string& text, int id, Color color, TouchCallback callback) {
    topBar().enableSearchButton(text, languageText(id), color, std::move(callback));
}

AutoTextField* BaseLayer::enableTopBarSearchTextField(const std::string& iconPicture, int placeholderLanguageId,
                                                      engine::EditBoxDelegate* delegate) {
    // Here the bar gets the id itself and not the looked-up text, unlike in the methods above.
    return topBar().enableSearchTextField(iconPicture, placeholderLanguageId, delegate);
}

// From here on the methods test `topBar_` and do not call `topBar()`, so adjusting a button never
// brings up a bar on a screen that has none. A call made too early is not remembered: first enable
// the button, then change it.
void BaseLayer::setLeftButtonVisible(bool visible) {
    if (topBar_) topBar_->setLeftButtonVisible(visible);
}

void BaseLayer::setRightButtonVisible(bool visible) {
    if (topBar_) topBar_->setRightButtonVisible(visible);
}

void BaseLayer::setBtnNodeVisible(bool visible) {
    if (topBar_) topBar_->setBtnNodeVisible(visible);
}

void BaseLayer::setLeftBtnEnabled(bool enabled) {
    if (topBar_) topBar_->setLeftBtnEnabled(enabled);
}

void BaseLayer::setRightBtnEnabled(bool enabled) {
    if (topBar_) topBar_->setRightBtnEnabled(enabled);
}

void BaseLayer::setLeftBtnOpacity(int opacity) {
    if (topBar_) topBar_->setLeftBtnOpacity(opacity);
}

void BaseLayer::setRightBtnOpacity(int opacity) {
    if (topBar_) topBar_->setRightBtnOpacity(opacity);
}

void BaseLayer::setLeftBtnTexture(const std::string& picture) {
    if (topBar_) topBar_->setLeftBtnTexture(picture);
}

void BaseLayer::setRightBtnTexture(const std::string& picture) {
    if (topBar_) topBar_->setRightBtnTexture(picture);
}

void BaseLayer::setDateBtnState(bool on) {
    if (topBar_) topBar_->setDateBtnState(on);
}

void BaseLayer::setListBtnState(bool on) {
    if (topBar_) topBar_->setListBtnState(on);
}

void BaseLayer::setMiddleSpriteSpin(bool spin) {
    if (topBar_) topBar_->setMiddleSpriteSpin(spin);
}

// False also stands for a screen without a bar.
bool BaseLayer::getMiddleSpriteSpin() const {
    return topBar_ && topBar_->getMiddleSpriteSpin();
}
