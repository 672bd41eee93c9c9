#pragma once

#include <array>

#include "model/Body.h"
#include "ui/BaseLayer.h"

/// The base of the pops that take a member's body photos with the camera and upload them.
class BodyPhotoPop : public BaseLayer {
public:
    struct Side {
        int photoId;  ///< by which the camera is asked, and answers
        const char* buttonName;
        const char* uploadName;
        const char* wallKey;
        const char* caption;
    };
    static constexpr std::array<Side, 3> sides{{{1, "photo1", "front", PhotoWallItem::frontKey, "正面"},
                                                {2, "photo2", "side", PhotoWallItem::sideKey, "侧面"},
                                                {3, "photo3", "back", PhotoWallItem::backKey, "背面"}}};

    /// Takes the URLs that an object holds under a side's upload name and the suffix.
    static void readUrls(json::View object, const std::string& suffix, PhotoWallItem& day);

    void touchEvent(Node* sender, TouchPhase phase) override;

protected:
    bool initPop(const std::string& title);
    /// Adds the frame of a side, which `look` places.
    Button* addSlot(Node* parent, std::size_t side, ui::ButtonLook look);
    Button* slot(std::size_t side) const { return slots_[side]; }

    bool isEdited() const { return edited_; }
    bool hasPhoto() const;
    virtual void onCameraAnswered() {}
    virtual void onUploaded(json::View reply) = 0;
    void addToPhotoWall(json::View reply) const;

    int studentId_ = 0;
    Button* saveButton_ = nullptr;

private:
    void updatePhotoPath(const Payload& answer);
    void showPhoto(std::size_t side);
    void upload();

    std::array<Button*, sides.size()> slots_{};
    std::vector<std::string> paths_ = std::vector<std::string>(sides.size());
    bool edited_ = false;
};
