/*
 * Draws a ring with a number in its middle and divides it by the counts of a list. setDetailList
 * turns counts into angles; each sector ends in a visible spoke and carries a plate with its texts
 * at its middle angle.
 */
#include "ui/cells/CircleDetailNode.h"

#include "ui/Widgets.h"

namespace {

/// Above and below the ring together, for the plates.
constexpr float plateRoom = 310;
// Lifts the texts above the spokes, which have 1.
constexpr int textZ = 4;

}  // namespace

bool CircleDetailNode::init() {
    auto* ring = ui::addImage(this, "detail_cycle2.png", anchor::middle, {});
    // The room is shared equally, 155 above the ring and 155 below, because the ring is then
    // centred.
    setSize({ring->width(), ring->height() + plateRoom});
    ring->setPosition(center());

    number_ =
        ui::addLabel(this, "121", {font::number, 110, color::text}, anchor::middle, center() + Vec2(0, 10), textZ);
    ui::addLabel(this, "point", style::largeSecondary, anchor::middle, {number_->x(), number_->frame().y - 5}, textZ);
    ui::addImage(this, "mini_line_height.png", anchor::middleBottom, {width() / 2, 0});
    return true;
}

void CircleDetailNode::setPercentageText(int number) {
    number_->setText(std::to_string(number));
}

void CircleDetailNode::setDetailList(const std::vector<DetailItem>& items) {
    float total = 0;
    for (const DetailItem& item : items) total += item.count;
    // Guards the division below; with nothing to count the ring stays undivided.
    if (total <= 0) return;

    float start = 0;
    for (const DetailItem& item : items) {
        // Counts of 1 and 3 give sectors of 90 and 270 degrees, with spokes at 90 and 360 and
        // plates at 45 and 225. A count of 0 still gets a spoke and a plate, both at the angle
        // where the sector before it ended.
        const float sector = 360.0f * item.count / total;
        addSpoke(start + sector);
        addPlate(item, start + sector / 2);
        start += sector;
    }
}

ImageView* CircleDetailNode::addSpoke(float degrees) {
    auto* spoke = ui::addImage(this, "detail_line5.png", anchor::middleBottom, center(), 1);
    spoke->setRotation(degrees);
    return spoke;
}

void CircleDetailNode::addPlate(const DetailItem& item, float degrees) {
    auto* arm = addSpoke(degrees);
    // This spoke serves as a lever: its tip turns to the middle of the sector and carries the
    // plate there.
    arm->setOpacity(0);

    const bool left = degrees > 180;
    const bool lower = degrees > 90 && degrees < 270;
    // The plate touches the tip with the corner nearest the ring and so extends outwards. At 225
    // degrees it is left and lower, and hangs by its top right corner.
    const Vec2 innerCorner(left ? 1 : 0, lower ? 1 : 0);
    auto* plate = ui::addImage(arm, format("detail_line%s%s.png", left ? "l" : "r", lower ? "b" : "t"), innerCorner,
                               arm->size().at(anchor::middleTop));
    // Undoes the turn of the arm, so that the texts stand upright.
    plate->setRotation(-degrees);

    const TextStyle nameStyle = style::bodyStrong;
    const TextStyle figureStyle = style::bodySecondary;
    const Vec2 namePlace = lower ? plate->center() + Vec2(0, 7) : plate->size().at(anchor::middleTop);
    const Vec2 figurePlace = lower ? plate->size().at(anchor::middleBottom) : plate->center() - Vec2(0, 5);
    ui::addLabel(plate, item.name, nameStyle, lower ? anchor::middle : anchor::middleBottom, namePlace, textZ);
    // The count ends at the plate's middle, where the text begins.
    ui::addLabel(plate, std::to_string(item.count), figureStyle, lower ? anchor::topRight : anchor::middleRight,
                 figurePlace, textZ);
    ui::addLabel(plate, item.text, figureStyle, lower ? anchor::topLeft : anchor::middleLeft, figurePlace, textZ);
}
