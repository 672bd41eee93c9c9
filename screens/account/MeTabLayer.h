#pragma once

#include "ui/ListLayer.h"

class AvatarNode;

/// What the coach's and the manager's "me" tabs share: a list of the size of a home tab, whose header follows the
/// signed-in user's profile. `fillList` runs once, from `init`.
class MeTabLayer : public ListLayer {
public:
    bool init() override;
    /// Reloads the profile.
    void requestAction() override;

protected:
    /// The user's avatar, for `fillList` to place.
    AvatarNode* addAvatar(Node* header);
    /// Brings the rest of the header up to date with the session.
    virtual void showProfile() = 0;

private:
    void refreshHeader();

    AvatarNode* avatar_ = nullptr;
};
