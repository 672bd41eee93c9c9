/*
 * Stacks one captioned photo slot for each entry of `sides` on a scrolling page, with a hint at
 * the end. After an upload, `guideMode_` decides whether a notice is posted or the reply goes to
 * the photo wall.
 */
#include "screens/members/GuideAddUserPhotoPop.h"

#include "screens/Screen.h"

bool GuideAddUserPhotoPop::init() {
    if (!initPop(tr(Text::takeBodyPhotos))) return false;
    Panel* page = addPage();
    float top = page->height();
    // Each slot returns the y of the rule under it, which is the top of the next one and finally
    // of the hint.
    for (std::size_t side = 0; side < sides.size(); ++side) top = addCaptionedSlot(page, side, top);
    ui::addLabel(page, "记录学员的身体剪影，让他/她看到自己的改变！\n拍摄照片时请对准人形轮廓", style::smallMuted,
                 anchor::topLeft, {26, top - 12});
    return true;
}

Panel* GuideAddUserPhotoPop::addPage() {
    constexpr float contentHeight = 940;
    const Size room{width(), getTopY() - bottomBarHeight};
    initListViewMap({{.size = room, .position = {0, bottomBarHeight}}});
    selectListView(0);
    // With 700 of room the page is 940 high and scrolls; with 1000 it grows to fill the room.
    auto* page = Panel::create({width(), std::max(contentHeight, room.height)});
    getListViewRefreshDirection(0).view->pushBackCustomItem(page);
    return page;
}

float GuideAddUserPhotoPop::addCaptionedSlot(Node* page, std::size_t side, float top) {
    Button* frame = addSlot(page, side,
                            {.picture = "body_frame_icon2.png",
                             .title = sides[side].caption,
                             .style = style::bodyStrong,
                             .anchor = anchor::topLeft,
                             .position = {40, top - 74}});
    const Size caption = frame->titleSize();
    // Counted from the frame's centre, this aligns the left edges and leaves 14 above the frame: a
    // 60 by 30 caption on a 300 by 400 frame gets (-120, 229).
    frame->setTitleOffset({(caption.width - frame->width()) / 2, (frame->height() + caption.height) / 2 + 14});
    return ui::addRule(page, {width() / 2, frame->frame().y - 18})->y();
}

void GuideAddUserPhotoPop::setStudentId(int studentId, bool guideMode) {
    studentId_ = studentId;
    guideMode_ = guideMode;
}

void GuideAddUserPhotoPop::onUploaded(json::View reply) {
    guideMode_ ? post(notice::updateBodyPhoto) : addToPhotoWall(reply);
    close();
}
