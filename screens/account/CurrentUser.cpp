/*
 * Opens the signed-in user's pages, filled from the session data that api() holds, not from a new
 * request. Each function does nothing more if the page could not be opened.
 */
#include "screens/account/CurrentUser.h"

#include "screens/Screen.h"
#include "screens/account/AccountManagerSecondPop.h"
#include "screens/account/CoachInfoPop.h"

void openOwnProfile(UserTypeList type) {
    const CoachItem user{.coach_id = api().getUserID(),
                         .account = api().getAccountID(),
                         .nickname = api().getNickname(),
                         .avatar = api().getAvatar(),
                         .birthday = api().getBirthday(),
                         .sex = api().getGender()};
    // Editable, and without the button that removes a manager.
    if (auto* pop = layers().open<CoachInfoPop>())
        pop->setCoachItem(user, type, CoachInfoPop::Mode::plain, false, true);
}

void openAccountSecurity() {
    if (auto* pop = layers().open<AccountManagerSecondPop>()) pop->setUserId(api().getUserID());
}
