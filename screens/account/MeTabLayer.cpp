/*
 * Builds the list once and afterwards only refreshes its header. The header is redrawn from the
 * session after a profile reload and after a notice that the name or gender has changed.
 */
#include "screens/account/MeTabLayer.h"

#include "screens/Screen.h"
#include "ui/AvatarNode.h"

bool MeTabLayer::init() {
    if (!ListLayer::init()) return false;
    setSize({width(), logic().getContentHeight()});
    addList({{}, size()});
    reloadList();
    // Needs the filled list, since `fillList` is where a subclass makes the avatar.
    refreshHeader();
    observe(notice::updateCoachName, [this] { refreshHeader(); });
    observe(notice::updateCoachGender, [this] { refreshHeader(); });
    return true;
}

void MeTabLayer::requestAction() {
    api().get_user_info(onSuccess([this] { refreshHeader(); }), this, false);
}

AvatarNode* MeTabLayer::addAvatar(Node* header) {
    return avatar_ = header->addChild(AvatarNode::create());
}

void MeTabLayer::refreshHeader() {
    // Stays null if the subclass adds no avatar; the rest of the header is still updated.
    if (avatar_) avatar_->setAvatar(logic().getUserID(), api().getAvatar(), api().getGender(), AvatarKind_coach);
    showProfile();
}
