#pragma once

#include "model/Body.h"
#include "ui/RowNode.h"

/// One day of a member's photo wall. It fetches its photos; a tap on a frame posts `notice::showPhotoWithName`.
class PhotoWallItemNode : public RowNode {
public:
    void initContentView() override;
    void setPhotoItem(const PhotoWallItem& day);

    /// Null for a photo that is not on the device, and for a name that would lead out of the writable directory.
    static Sprite* loadPhoto(const std::string& fileName);

private:
    Button* addSlot(const std::string& key);
    /// False when the photo is not on the device.
    bool showPhoto(const std::string& key);
    void refreshPhototWall(const Payload& fileName);

    PhotoWallItem day_;
    Label* date_ = nullptr;
};
