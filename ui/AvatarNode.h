#pragma once

#include <string>
#include <vector>

#include "model/People.h"
#include "ui/Look.h"

/// The round picture of one person, or of up to nine in one frame, with optional labels. A picture that is not on the
/// device yet is downloaded, and a placeholder stands in until then. Anchored at its middle.
class AvatarNode : public Widget {
public:
    enum class Style {
        none = 0,
        attendee = 1,                 ///< "上课学员：name" beside the picture
        descriptionBelow = 2,         ///< a description under the picture
        nameOverDescription = 3,      ///< no picture
        descriptionOverAttendee = 4,  ///< no picture
        card = 5,                     ///< a name over a description, beside the picture
        listRow = 6,                  ///< a name beside the picture's upper half
    };
    /// The width at which `setDesc` never shortens.
    static constexpr int unlimited = -1;

    static AvatarNode* create() { return engine::create<AvatarNode>(); }
    bool init() override;
    void onExit() override;

    /// Two thirds at first. The node's size follows.
    void setAvatarScale(float scale);
    void setAvatarBg(const std::string& picture) { frame_->setPictures(picture); }
    void setAvatarCallback(const std::string& name, TouchCallback callback);
    void setAvatarSet(const std::vector<StudentItem>& people, AvatarKind kind);
    /// One person, without the record.
    void setAvatar(int id, const std::string& url, int sex, AvatarKind kind);
    void refreshUserAvatar(const Payload& fileName);

    /// Called once, after the scale is set: makes the style's labels.
    void setAvatarType(Style style);
    void setNickname(const std::string& name);
    void setDesc(const std::string& text, int width = unlimited);
    /// Marks the name as not yet in effect.
    void setMonthSaleState();

private:
    struct Portrait {
        std::string fileName;
        ImageView* picture;
    };

    void addPortrait(const StudentItem& person, AvatarKind kind, float side, Vec2 position);

    Button* frame_ = nullptr;
    Label* nickname_ = nullptr;
    Label* description_ = nullptr;
    Style style_ = Style::none;
    std::vector<Portrait> portraits_;
};
