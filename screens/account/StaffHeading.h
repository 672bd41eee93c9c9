#pragma once

#include "model/People.h"
#include "ui/Widgets.h"

class AvatarNode;

/// The avatar, name and sex icon at the top of a page about one of the staff. The block that they join owns them.
class StaffHeading {
public:
    /// The avatar is placed by the middle of its left edge, as is the name; the icon follows the name at `iconGap`.
    AvatarNode* addAvatar(Node* block, Vec2 position);
    Label* addName(Node* block, Vec2 position, float iconGap);
    /// Needs the name; the avatar may be left out.
    void show(const CoachItem& person);

    /// The icon's right edge.
    float right() const { return sex_->frame().right(); }

private:
    AvatarNode* avatar_ = nullptr;
    Label* name_ = nullptr;
    ImageView* sex_ = nullptr;
    float iconGap_ = 0;
};
