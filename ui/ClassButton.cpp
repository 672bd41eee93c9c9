/*
 * Puts avatars at the left of a button, a class title above its running time beside them, and the
 * heart rate further right. init builds all labels with sample texts and places the unit by the
 * width of one of them; later calls only replace the texts. showClass resets the heart rate, so a
 * known rate has to be set after it.
 */
#include "ui/ClassButton.h"

#include "base/XCaseStringUtil.h"
#include "model/DateTime.h"
#include "ui/AvatarNode.h"
#include "ui/Widgets.h"

namespace {

constexpr float gap = 13;
constexpr int longestTitle = 12;

}  // namespace

bool ClassButton::init() {
    setName(buttonName);
    setPictures("action_pop.png");
    setAnchor(anchor::middleLeft);
    const float middle = height() / 2;

    avatars_ = addChild(AvatarNode::create(), 1);
    avatars_->setAvatarBg("avatar_frame_green.png");
    avatars_->setPosition({avatars_->width() / 2 + gap, middle});

    const Vec2 textStart(avatars_->x() + avatars_->width() / 2 + gap, middle);
    classTitle_ = ui::addLabel(this, "ZAR-OVE", style::small, anchor::bottomLeft, textStart);
    time_ = ui::addLabel(this, "00:00:00", style::small, anchor::topLeft, textStart);
    Label* unit =
        ui::addLabel(this, "bmp", style::small, anchor::topLeft, {time_->x() + time_->width() / 2 + 120, middle});
    // Hangs on the unit's left edge by its own right end, so a longer number grows to the left,
    // away from the unit.
    heartRate_ = ui::addLabel(unit, "100", style::small, anchor::middleRight, {0, unit->height() / 2});
    return true;
}

void ClassButton::showClass(const std::vector<StudentItem>& students, const std::string& title) {
    avatars_->setAvatarSet(students, AvatarKind_student);
    // A class without a device never brings a heart rate.
    heartRate_->setText("--");
    // A length of 12 is still shown whole, 13 is cut. Without a string object the title stays
    // uncut.
    const auto* characters = XCaseStringUtil::create(title);
    const bool tooLong = characters && characters->getLength() > longestTitle;
    classTitle_->setText(tooLong ? characters->sub(1, longestTitle, true) : title);
}

void ClassButton::showTime(int seconds) {
    time_->setText(durationText(seconds));
}
