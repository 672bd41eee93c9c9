/*
 * Shows a count as a ring whose moving end carries a dot. setClasses works out the way from the
 * present state to the new one, and startProgress runs the ring and the dot side by side over the
 * same time, so they must begin at matching positions.
 */
#include "ui/cells/CircleProgressNode.h"

#include <cmath>

#include "app/Text.h"
#include "ui/Widgets.h"

namespace {

constexpr char dotPicture[] = "progress_circle.png";
// Negative because the ring fills counterclockwise while rotations count clockwise.
constexpr float degreesPerPercent = -3.6f;
constexpr float secondsPerPercent = 0.05f;
constexpr float full = 100;

}  // namespace

bool CircleProgressNode::init() {
    auto* ground = ui::addImage(this, "progress_bg.png", anchor::bottomLeft, {});
    setSize(ground->size());

    ring_ = engine::RadialProgress::create("progress_percentage.png", engine::RadialProgress::Turn::counterClockwise);
    if (!ring_) return false;
    // The first setClasses therefore runs down from 100 percent.
    ui::place(ground, ring_, center())->setPercent(full);

    const Vec2 noon{0, ring_->height() / 2};
    startDot_ = ui::addImage(ground, dotPicture, anchor::middleTop, center() + noon, 1);
    // An empty node in the centre: turning it carries its dot along the ring.
    dotCarrier_ = ui::place(ground, Node::create(), center(), 2);
    ui::addImage(dotCarrier_, dotPicture, anchor::middleTop, noon);
    ui::addImage(ground, "progress_top.png", anchor::middle, center(), 3);

    number_ = ui::addLabel(ground, "X", numberStyle(), anchor::middle, center() + Vec2(0, 20), 4);
    ui::addLabel(ground, tr(Text::classesStillBooked), style::bodySecondary, anchor::middle,
                 {number_->x(), number_->frame().y - 5}, 4);
    return true;
}

void CircleProgressNode::setPercentageText(int number) {
    number_->setText(std::to_string(number));
}

void CircleProgressNode::setClasses(int done, int total, bool animated) {
    const float shown = ring_->percent();
    ring_->stopAllActions();
    // Also drops a pending call that would still write the former count.
    dotCarrier_->stopAllActions();
    // The turn that follows is relative, so the dot is first put where the ring stands: at 75
    // percent it is turned by 90 degrees, at 100 it is at the top.
    dotCarrier_->setRotation((shown - full) * degreesPerPercent);

    // A total of 0 would divide by zero and counts as an empty ring.
    const float percent = total == 0 ? 0 : full * done / total;
    const float change = percent - shown;
    // From 100 to 40 percent the change is -60, which takes 3 seconds and turns the dot by 216
    // degrees.
    startProgress(done, animated ? std::abs(change) * secondsPerPercent : 0, shown, percent,
                  change * degreesPerPercent);
}

void CircleProgressNode::startProgress(int done, float seconds, float fromPercent, float toPercent, float turnDegrees) {
    for (Node* part : std::initializer_list<Node*>{dotCarrier_, ring_, startDot_}) {
        part->setVisible(done > 0 || !hidesEmptyRing());
    }
    dotCarrier_->run(action::sequence(
        {action::rotateBy(seconds, turnDegrees), action::call([this, done] { setPercentageText(done); })}));
    ring_->setPercent(fromPercent);
    ring_->run(action::progress(seconds, fromPercent, toPercent));
}
