/*
 * Turns the scroll position of a strip of equal unit pictures into a number and back. setNumber
 * rebuilds the strip for the range and scrolls it to the value, onRulerMoved shows the value under
 * the mark while it scrolls, and awaitRest decides when the listener hears of it. The shown text
 * is itself the current value, which getNumber reads back. Set the range before the number, since
 * the strip's length and offset come from it.
 */
#include "ui/AddTargetRulerNode.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ui/RefreshListView.h"
#include "ui/VisibleRect.h"

namespace {

constexpr char unitPicture[] = "ruler_bg.png";
constexpr float rulerHeight = 280;

/// The number that the text starts with, cut to one decimal; 0 without one.
double leadingNumber(const std::string& text) {
    constexpr double limit = 1e6;
    const double number = std::strtod(text.c_str(), nullptr);
    // "72.58" becomes 725.8, then 725, then 72.5. Text such as "inf" or "nan" parses as a number
    // too, and the finite check turns it into 0.
    return std::isfinite(number) ? std::trunc(std::clamp(number, -limit, limit) * 10) / 10 : 0;
}

}  // namespace

void AddTargetRulerNode::initContentView() {
    onRest_ = nullptr;
    minimum_ = maximum_ = 0;

    const Vec2 top = size().at(anchor::middleTop);
    title_ = ui::addLabel(this, " ", style::small, anchor::middleTop, top);
    value_ = ui::addLabel(this, " ", style::figure, anchor::middleTop, top - Vec2(0, 70));
    unit_ = ui::addLabel(this, " ", {font::condensed, 48, color::muted}, anchor::bottomLeft,
                         value_->frame().at(anchor::bottomRight) + Vec2(0, 5));
    addRuler();
    ui::addImage(this, "ruler_middle_line.png", anchor::middleLeft, {width() / 2, rulerHeight / 2});
}

void AddTargetRulerNode::addRuler() {
    ruler_ = addChild(RefreshListView::create());
    ruler_->setDirection(RefreshListView::Direction::HORIZONTAL);
    ruler_->setBounceEnabled(true);
    ruler_->setSize({width(), rulerHeight});
    ruler_->setSwallowTouches(false);
    ruler_->setGravity(RefreshListView::Gravity::CENTER_HORIZONTAL);
    ruler_->addMovingListener([this](float x) { onRulerMoved(x); });
    ruler_->addEventListener([this](RefreshScrollView*, RefreshScrollView::EventType type) {
        using Event = RefreshScrollView::EventType;
        if (type == Event::AUTOSCROLL_ENDED) awaitRest(true);
        if (type == Event::TOUCH_RELEASED) awaitRest(false);
    });

    // Without the picture unitWidth_ keeps its earlier value, at first 1, so the divisions by it
    // still work.
    if (const auto picture = engine::textures::load(unitPicture)) unitWidth_ = picture->size().width;
    fillStrip(0);
}

// Beyond the units that scroll by, the strip is exactly as wide as the screen.
void AddTargetRulerNode::fillStrip(int units) {
    // On a screen 750 wide with units of 200, 3 units fit and each end gets 75. For a range of 10
    // the strip is 75 + 13 * 200 + 75 = 2750, so exactly 10 units can scroll by.
    const int visibleUnits = static_cast<int>(VisibleRect::width() / unitWidth_);
    const float endMargin = (VisibleRect::width() - visibleUnits * unitWidth_) / 2;
    addPiece(endMargin, anchor::middleRight);
    for (int piece = 0; piece < units + visibleUnits; ++piece) addPiece(unitWidth_, anchor::middle);
    addPiece(endMargin, anchor::middleLeft);
}

void AddTargetRulerNode::addPiece(float width, Vec2 anchor) {
    auto* piece = Panel::create({width, rulerHeight});
    ui::addImage(piece, unitPicture, anchor, piece->size().at(anchor));
    ruler_->pushBackCustomItem(piece);
}

void AddTargetRulerNode::setContentText(const std::string& title, const std::string& value, const std::string& unit) {
    if (!title_) return;
    title_->setText(title);
    unit_->setText(unit);
    showValue(value);
}

void AddTargetRulerNode::setMinMaxValue(int minimum, int maximum) {
    minimum_ = minimum;
    // Keeps the range in order, which std::clamp in onRulerMoved requires.
    maximum_ = std::max(minimum, maximum);
}

void AddTargetRulerNode::setNumber(const std::string& text) {
    if (!ruler_) return;
    ruler_->rebuild([this] { fillStrip(maximum_ - minimum_); });
    // With a minimum of 30, units of 200 and "72.5", the offset is -8500; onRulerMoved reverses it
    // as 30 + 8500 / 200.
    ruler_->setInnerContainerPosition({(minimum_ - leadingNumber(text)) * unitWidth_, 0});
    // Comes after the move, so the text stands as given even if the move has shown a formatted
    // value.
    showValue(text);
    restingValue_ = text;
}

// Both events come before the move that they end with, and a release may still start a fling or a bounce, so the
// ruler is looked at in the next frame.
void AddTargetRulerNode::awaitRest(bool scrolled) {
    schedule(
        "rest", 0,
        [this, scrolled](float) {
            // A ruler that still scrolls by itself is left to its AUTOSCROLL_ENDED event. A
            // release counts only if the value changed.
            if (ruler_->isAutoScrolling() || (!scrolled && getNumber() == restingValue_)) return;
            // Stored before the listener runs, so a setNumber call inside the listener has the
            // last word.
            restingValue_ = getNumber();
            // Runs a copy, because the listener may replace onRest_ while it runs.
            if (const auto listener = onRest_) listener();
        },
        0);
}

void AddTargetRulerNode::onRulerMoved(float x) {
    // The clamp holds the shown value at the end of the range while the strip bounces past it.
    showValue(format("%.01f", std::clamp<float>(minimum_ - x / unitWidth_, minimum_, maximum_)));
}

void AddTargetRulerNode::showValue(const std::string& text) {
    value_->setText(text);
    unit_->setPosition(value_->frame().at(anchor::bottomRight) + Vec2(0, 10));
}
