/*
 * Builds a movement row on a background strip turned by 90 degrees; the parts are the strip's
 * children, so they are placed along its length and turn with it. initContentView makes the parts
 * for both uses and hides those that only one of them needs. After that, setClassNumber shows the
 * figures as text, or setEdit and setClassContent bring in the tick and the steppers. The tick's
 * state lives in selected_, which a tap flips.
 */
#include "ui/cells/ListItemNode.h"

#include <algorithm>

#include "app/Notifications.h"
#include "ui/VisibleRect.h"
#include "ui/cells/ClassAdvanceNumNode.h"

namespace {

constexpr float thickness = 112;
constexpr float line = thickness / 2;
constexpr char untickedPicture[] = "weiqueren_xiangmu.png";

}  // namespace

void ListItemNode::initContentView() {
    background_ = ui::addImage(this, "input_bg_p.png", anchor::middle, center());
    // Once turned, the strip runs along the screen's height, so that is what limits its length.
    const float length = std::min(background_->width(), VisibleRect::height());
    ui::stretch(background_, {length, thickness});
    background_->setRotation(90);
    ui::addStretchedImage(background_, "mini_line.png", {length, 0}, anchor::bottomLeft, {});

    const TextStyle figure = style::largeSecondary;
    index_ = ui::addLabel(background_, "--", figure, anchor::middleLeft, {39, line}, 2);
    // Must come before the title, which starts 26 past the tick's right edge.
    addTick();
    title_ = ui::addLabel(background_, "          ", style::largeStrong, anchor::middleLeft,
                          {tick_->frame().right() + 26, line}, 2);
    addFigures(background_, 0.65f * length + 78, 0.775f * length + 26, "--", "--");
    weight_ = ui::addLabel(background_, "--", figure, anchor::middleLeft, background_->center());
    weight_->setVisible(false);
    steppers_.add<ClassAdvanceNumNode>(background_, {517, line}, 292, 2);
    steppers_.setVisible(false);
}

void ListItemNode::addTick() {
    tick_ = ui::addImage(background_, untickedPicture, anchor::middleLeft, {26, line}, 2);
    tick_->setVisible(false);
    // The button is a square as high as the strip and centred on the tick, which gives the finger
    // more room than the small picture.
    auto* button = ui::addButton(background_, {.name = "choice",
                                               .picture = "class_item_bg.png",
                                               .size = Size(thickness, thickness),
                                               .position = tick_->frame().center()});
    button->onTap([this] {
        // The state changes before the notice goes out, so a listener that asks isSelect() gets
        // the new value.
        setSelect(!selected_);
        engine::post(notice::updateChoiceClass);
    });
}

void ListItemNode::setIndex(const std::string& text) {
    if (index_) index_->setText(text);
}

void ListItemNode::setEdit(bool edit) {
    if (!background_) return;
    // The index and the tick share the left end of the strip, at 39 and 26, so they cannot both
    // show.
    index_->setVisible(false);
    tick_->setVisible(edit);
}

// Posts nothing, so code can set a tick without the notice that a tap sends.
void ListItemNode::setSelect(bool selected) {
    selected_ = selected;
    if (tick_) tick_->setPicture(selected ? "queren_xiangmu.png" : untickedPicture);
}

void ListItemNode::setClassNumber(const ClassInfoItem& movement) {
    if (!background_) return;
    loopIcon_->setVisible(false);
    typeIcon_->setVisible(false);
    weight_->setVisible(true);
    value_->setText(format("%d%s", movement.value, movement.unit.c_str()));
    repeat_->setText(format("%d组", movement.repetition));
    weight_->setText(format("%.1f%s", movement.weight, movement.weight_unit.c_str()));

    // The three texts become columns 84 apart from three quarters of the strip: at width 1000 they
    // stand at 750, 834 and 918. The icons are hidden above because the figures leave their places
    // beside them.
    float x = 0.75f * background_->width();
    for (Label* label : {value_, repeat_, weight_}) {
        label->setStyle(style::captionMuted);
        label->setX(x);
        x += 84;
    }
}

// Neither this nor setClassNumber hides what the other shows, so a row should get only one of
// them.
void ListItemNode::setClassContent(const ClassInfoItem& movement, int list) {
    if (!background_) return;
    for (Node* figure : std::initializer_list<Node*>{loopIcon_, repeat_, typeIcon_, value_}) figure->setVisible(false);
    steppers_.setVisible(true);
    // The row's tag is handed on here, so a tag set later does not reach the steppers through this
    // call.
    steppers_.fill(movement, tag(), list);
}
