/*
 * Builds the one line that the tests compare and that the helper process prints, so both sides
 * share its layout. The values come from two singletons, and the expected texts in the tests
 * depend on their order and separators.
 */
#pragma once

#include <string>

#include "api/ZR.h"
#include "api/ZRData.h"

/// Every stored field of the session, in one line.
inline std::string sessionText() {
    using std::to_string;
    const ZR& zr = *ZR::getInstance();
    const std::string user =
        to_string(zr.getUserID()) + "," + zr.getAccountID() + "," + ZRData::getInstance()->getToken();
    const std::string profile = zr.getNickname() + "," + to_string(zr.getGender()) + "," + to_string(zr.getAge()) +
                                "," + zr.getBirthday() + "," + zr.getAvatar();
    const std::string shop =
        to_string(zr.getShopID()) + "," + zr.getShopName() + "," + zr.getShopShortName() + "," + zr.getCoachSubject();
    return (zr.isLogin() ? "in user " : "out user ") + user + " profile " + profile + " shop " + shop;
}
