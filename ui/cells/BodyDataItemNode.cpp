/*
 * Lays out a row of history with dashes as placeholders, which setBodyDataItem later replaces with
 * the figures of one measurement.
 */
#include "ui/cells/BodyDataItemNode.h"

void BodyDataItemNode::initContentView() {
    constexpr float margin = 26;
    const TextStyle figure{font::number, 32, color::text};
    const TextStyle unit = style::smallSecondary;
    const float middle = height() / 2;

    auto* circle = ui::addImage(this, "his_circle.png", anchor::middleLeft, {margin, middle});
    number_ = ui::addLabel(circle, "-", style::large, anchor::middle, circle->center());

    weight_ = ui::addLabel(this, "--", figure, anchor::bottomLeft, {});
    weight_->setPosition({circle->frame().right() + margin, middle - weight_->height() / 2});
    weightUnit_ = ui::addLabel(this, " kg 体重", unit, anchor::bottomLeft, weight_->frame().at(anchor::bottomRight));
    // Anchored at its right end, so a longer figure grows to the left and the unit behind it can
    // stay where it is.
    bodyFat_ = ui::addLabel(this, "--", figure, anchor::bottomRight, {width() / 2 - 52, weight_->y()});
    ui::addLabel(this, " % 体脂率", unit, anchor::bottomLeft, bodyFat_->position());

    date_ = ui::addLabel(this, "", style::body, anchor::middleRight, {width() - margin, middle});
    addBottomRule();
}

void BodyDataItemNode::setBodyDataItem(const BodyDataItem& data, int number) {
    // The labels exist only once initContentView has run; a measurement set before that is
    // dropped.
    if (!number_) return;
    number_->setText(std::to_string(number));
    weight_->setText(format("%.01f", data.weight));
    // The weight grows to the right, so its unit has to follow after each new text.
    weightUnit_->setX(weight_->frame().right());
    bodyFat_->setText(format("%.01f", data.bfr));
    date_->setText(data.measure_date);
}
