/*
 * Lays out a day's photos in clipped frames and fills them from the device or by download.
 * `setPhotoItem` keeps the day, reuses or adds a slot for each photo and requests the files it
 * can't show. When a download is announced, the row compares the file name with those of its day
 * and loads the photo into its slot.
 */
#include "ui/cells/PhotoWallItemNode.h"

#include "app/DownloadMgr.h"
#include "app/Notifications.h"
#include "platform/engine/Files.h"

namespace {

constexpr float margin = 40;
constexpr char frameName[] = "frame";

}  // namespace

Sprite* PhotoWallItemNode::loadPhoto(const std::string& fileName) {
    return DownloadMgr::isPlainFileName(fileName) ? Sprite::create(fileName) : nullptr;
}

void PhotoWallItemNode::initContentView() {
    addTopRule();
    date_ = ui::addLabel(this, " ", style::bodyStrong, anchor::bottomLeft, {margin, margin});
}

void PhotoWallItemNode::setPhotoItem(const PhotoWallItem& day) {
    // The row keeps its own copy because taps and download notices read it later.
    day_ = day;
    if (!date_) return;
    observe(notice::refreshPhotoWall, [this](const Payload& fileName) { refreshPhototWall(fileName); });
    date_->setText(day.isToday ? "今天" : day.uploadDate);

    int place = -1;
    for (const auto& [key, url] : day_.photos) {
        // Skipped photos count too, so each key keeps its column. With slots 200 wide, place 0 is
        // centred at 140 and place 2 at 620.
        ++place;
        // Only today's row keeps a frame for a photo that has no URL.
        if (url.empty() && !day.isToday) continue;
        Button* slot = childNamed<Button>(key);
        if (!slot) slot = addSlot(key);
        slot->setPosition({slot->width() / 2 + margin + place * (slot->width() + margin), height() / 2 + 26});

        // With `needDownload` set, a file already on the device is not shown first; the photo
        // appears once its download is announced.
        if (day.needDownload || !showPhoto(key)) {
            DownloadMgr::GetInstance()->startDownload(url, engine::files::writablePath(), day.fileName(key),
                                                      notice::refreshPhotoWall, true);
        }
    }
}

Button* PhotoWallItemNode::addSlot(const std::string& key) {
    auto* stencil = Sprite::create();
    stencil->setPicture("photo_wall_frame_big.png");
    auto* slot = ui::addButton(this, {.name = key, .size = stencil->size(), .swallow = false});
    // The file name is worked out at the time of the tap, so a reused slot posts the photo of the
    // day now shown.
    slot->onTap([this, key] { engine::post(notice::showPhotoWithName, day_.fileName(key)); });

    auto* frame = ui::place(slot, engine::StencilClip::create(stencil), slot->center());
    frame->setName(frameName);
    ui::addImage(frame, "photo_wall_frame.png", anchor::middle, {})->setName("image");
    return slot;
}

bool PhotoWallItemNode::showPhoto(const std::string& key) {
    const std::string fileName = day_.fileName(key);
    const Node* slot = childNamed(key);
    Sprite* photo = slot ? loadPhoto(fileName) : nullptr;
    if (!photo) return false;

    Node* frame = slot->childNamed(frameName);
    // A photo loaded again under the same name replaces the earlier sprite instead of lying on top
    // of it.
    if (Node* earlier = frame->childNamed(fileName)) earlier->removeFromParent();
    photo->setName(fileName);
    const bool landscape = photo->width() > photo->height();
    // The shorter side fills the slot and the stencil cuts the rest. In a slot of 200 by 200, a
    // photo of 400 by 300 is scaled by 200 / 300 and is about 267 wide.
    photo->setScale(landscape ? slot->height() / photo->height() : slot->width() / photo->width());
    frame->addChild(photo);
    return true;
}

void PhotoWallItemNode::refreshPhototWall(const Payload& fileName) {
    if (day_.studentId <= 0 || day_.uploadDate.empty()) return;
    for (const auto& [key, url] : day_.photos) {
        if (fileName == day_.fileName(key)) showPhoto(key);
    }
}
