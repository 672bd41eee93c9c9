/*
 * Draws a heading with the lesson's length, a ring with the share of exercise, and a panel with
 * exercise and rest times. `init` builds the three parts with placeholders, and `setTimePercent`
 * replaces the figures and lines the time up again. The lesson's length is shown as given and
 * plays no part in the share.
 */
#include "ui/cells/TimeDetailNode.h"

#include "ui/VisibleRect.h"
#include "ui/Widgets.h"

using engine::RadialProgress;

namespace {

constexpr float blockHeight = 450;
constexpr float margin = 26;
const TextStyle captionStyle = style::body;
const TextStyle unitStyle = style::bodySecondary;

}  // namespace

bool TimeDetailNode::init() {
    setSize({VisibleRect::width(), blockHeight});
    addHeading();
    addRing();
    addTimePanel();
    return true;
}

void TimeDetailNode::addHeading() {
    auto* heading = ui::addLabel(this, "运动与休息时间", captionStyle, anchor::topLeft, {margin, height() - 40});
    auto* rule = ui::addRule(this, {width() / 2, heading->frame().y});
    auto* caption = ui::addLabel(this, "课程时间", style::large, anchor::middleLeft, {margin, 0});
    // The caption's height is known only once it exists, so it is moved here, with its top 13
    // below the rule.
    caption->setY(rule->y() - caption->height() / 2 - 13);
    lessonLength_ = ui::addLabel(this, "-- 分钟", unitStyle, anchor::middleRight, {width() - margin, caption->y()}, 4);
}

void TimeDetailNode::addRing() {
    auto* track = ui::addImage(this, "detail_cycle1.png", anchor::middle, {width() * 0.25, height() * 0.35 + 50});
    ui::addLabel(this, "运动时间占比", captionStyle, anchor::middleTop, {track->x(), track->frame().y - 5});
    ring_ = RadialProgress::create("detail_cycle3.png", RadialProgress::Turn::counterClockwise);
    // The ring is a child of its track, so both share one centre.
    ui::place(track, ring_, track->center());

    percent_ = ui::addLabel(track, "--", {font::semibold, 44, color::secondary}, anchor::bottomRight, {}, 4);
    // Anchored at the bottom right, the number grows to the left, so the percent sign beside it
    // can stay where it is for 5 as well as 100. Half the height down centres it vertically.
    percent_->setPosition(track->center() + Vec2(20, -percent_->height() / 2));
    ui::addLabel(track, "%", unitStyle, anchor::bottomLeft, percent_->position() + Vec2(5, 3), 4);
}

void TimeDetailNode::addTimePanel() {
    auto* panel = ui::addImage(this, "detail_line3.png", anchor::middle, size().at({0.75, 0.35}));
    const TextStyle figure{font::regular, 60, color::text};
    minutes_ = ui::addLabel(panel, "--", figure, anchor::bottomLeft, {20, 3});
    minutesUnit_ = ui::addLabel(panel, "min", unitStyle, anchor::bottomLeft, {}, 4);
    seconds_ = ui::addLabel(panel, "--", figure, anchor::bottomLeft, {});
    secondsUnit_ = ui::addLabel(panel, "s", unitStyle, anchor::bottomLeft, {}, 4);
    lineUpTime(0);
    rest_ = ui::addLabel(panel, "上节课休息时间：--min--s", style::small, anchor::middleTop, {panel->width() / 2, -3});
}

// Sets the four labels in a row, each from the width of the one before, so it must follow every
// change of the figures. The units stand `unitRise` higher; taking it off again for the seconds
// keeps both figures at one height.
void TimeDetailNode::lineUpTime(float unitRise) {
    minutesUnit_->setPosition(minutes_->position() + Vec2(minutes_->width(), unitRise));
    seconds_->setPosition(minutesUnit_->position() + Vec2(minutesUnit_->width(), -unitRise));
    secondsUnit_->setPosition(seconds_->position() + Vec2(seconds_->width(), unitRise));
}

void TimeDetailNode::setTimePercent(int lessonMinutes, int exerciseSeconds, int restSeconds) {
    // In 64 bits, neither the sum nor the multiplication by 100 can overflow.
    const std::int64_t total = std::int64_t{exerciseSeconds} + restSeconds;
    // Rounded down, with 0 for a lesson without any time: 1800 seconds of exercise and 600 of rest
    // give 75, while 2 and 1 give 66.
    const std::int64_t share = total == 0 ? 0 : std::int64_t{exerciseSeconds} * 100 / total;
    if (ring_) ring_->setPercent(share);
    percent_->setText(std::to_string(share));
    lessonLength_->setText(format("%d 分钟", lessonMinutes));
    // Minutes don't roll over into hours: 3725 seconds show as 62 min 5 s.
    minutes_->setText(std::to_string(exerciseSeconds / 60));
    seconds_->setText(std::to_string(exerciseSeconds % 60));
    rest_->setText(format("上节课休息时间：%dmin%ds", restSeconds / 60, restSeconds % 60));
    lineUpTime(5);
}
