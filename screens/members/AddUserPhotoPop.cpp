/*
 * Lays out the three photo slots and decides where an upload leads. One of the two setters must
 * follow init: setStudentInfo makes this a wizard step that goes on to the target step,
 * setStudentId makes it a pop that adds to the photo wall and closes. Taps other than the skip
 * button are left to BodyPhotoPop.
 */
#include "screens/members/AddUserPhotoPop.h"

#include "screens/Screen.h"
#include "screens/members/AddUserTargetStepSecondPop.h"

namespace {

constexpr float topMargin = 80;
constexpr float gap = 30;

}  // namespace

bool AddUserPhotoPop::init() {
    if (!initPop(tr(Text::uploadPhotos))) return false;
    enableTopBarRightLanguageID(Text::skip, color::white, touchHandler());
    addSlots();
    return true;
}

void AddUserPhotoPop::addSlots() {
    const auto add = [this](std::size_t side, Vec2 corner, Vec2 position) {
        return addSlot(this, side,
                       {.picture = "body_frame_icon.png",
                        .title = std::string("添加") + sides[side].caption,
                        .style = style::smallSecondary,
                        .anchor = corner,
                        .position = position});
    };
    // The first two slots stand side by side around the middle of the screen, each 15 off it to
    // make the gap of 30. The third is centred one gap below, using the height of the first.
    const Vec2 top{width() / 2, getTopY() - topMargin};
    const Button* front = add(0, anchor::topRight, top - Vec2(gap / 2, 0));
    add(1, anchor::topLeft, top + Vec2(gap / 2, 0));
    add(2, anchor::middleTop, top - Vec2(0, front->height() + gap));
}

void AddUserPhotoPop::setStudentInfo(const StudentItem& student) {
    wizard_ = true;
    studentId_ = student.student_id;
    setRightButtonVisible(true);
    saveButton_->setTitle("下一步");
}

void AddUserPhotoPop::setStudentId(int studentId, bool skipVisible, int photoId) {
    wizard_ = false;
    studentId_ = studentId;
    setRightButtonVisible(skipVisible);
    saveButton_->setTitle("添加");

    // An id that belongs to no side leaves all three slots where addSlots put them. Otherwise one
    // stays visible and moves to the top middle, since its own place was meant for a group.
    if (std::ranges::count(sides, photoId, &Side::photoId) == 0) return;
    for (std::size_t side = 0; side < sides.size(); ++side) {
        slot(side)->setVisible(sides[side].photoId == photoId);
        slot(side)->setAnchor(anchor::middleTop);
        slot(side)->setPosition({width() / 2, getTopY() - topMargin});
    }
}

void AddUserPhotoPop::touchEvent(Node* sender, TouchPhase phase) {
    if (ui::tappedName(sender, phase) != "RightButton") return BodyPhotoPop::touchEvent(sender, phase);
    // Skipping drops photos that were taken but not uploaded, so it asks first only when there are
    // some.
    isEdited() ? confirm("确定跳过编辑吗？", [this] { openTargetStep(); }) : openTargetStep();
}

void AddUserPhotoPop::onUploaded(json::View reply) {
    if (wizard_) return openTargetStep();
    // Uses the upload's reply, so it comes before the pop closes.
    addToPhotoWall(reply);
    close();
}

void AddUserPhotoPop::openTargetStep() {
    auto* step = layers().open<AddUserTargetStepSecondPop>();
    if (!step) return;
    // Its lower number would put it under this pop.
    step->setZOrder(zOrder() + 1);
    step->setStudentId(studentId_, true, "", "");
}
