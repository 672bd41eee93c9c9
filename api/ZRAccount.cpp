/*
 * Turns ZR's account calls into requests. Apart from get_wxmp_authorizer_url, each method puts its
 * action, callback, requester and show flag into one braced group and lists the request's own
 * values after it. Binding, registering, resetting a password and logging in use api::sendUngated;
 * the calls made for the current user use api::send. Only saveUserInfo and get_wxmp_authorizer_url
 * ask verification() here and stop when it says no.
 */
#include "api/Endpoint.h"
#include "api/ZR.h"
#include "api/ZRAction.h"
#include "api/ZRData.h"
#include "api/requests/ZRGetUserInfoRequest.h"
#include "api/requests/ZRRegistRequest.h"
#include "api/requests/ZRSaveUserInfoRequest.h"
#include "api/requests/change_accountReqest.h"
#include "api/requests/get_change_account_codeReqest.h"
#include "api/requests/get_open_gate_codeRequest.h"
#include "api/requests/get_stat_infoRequest.h"
#include "api/requests/get_student_bind_codeRequest.h"
#include "api/requests/get_user_infoRequest.h"
#include "api/requests/get_wxmp_authorizer_urlRequest.h"
#include "api/requests/loginRequest.h"
#include "api/requests/logoutRequest.h"
#include "api/requests/reset_passwordRequest.h"
#include "api/requests/update_passwordReqest.h"
#include "api/requests/update_userRequest.h"
#include "api/requests/upload_avator_Request.h"

void ZR::student_bind_code(const std::string& account, SMSType type, const ApiCompletionCallback& callback,
                           zr::ZRRef* requester, bool show) {
    // The shop id is read at the moment of the call and goes between the account and the type, an
    // order that differs from the method's own parameter list.
    api::sendUngated<get_student_bind_codeRequest>({ZRAction_student_bind_code, callback, requester, show}, account,
                                                   getShopID(), type);
}

// All three values are strings, so swapping the password and the code still compiles.
// reset_password keeps the same order: account, password, code.
void ZR::onRegist(const std::string& account, const std::string& password, const std::string& verifyCode,
                  const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    api::sendUngated<ZRRegistRequest>({ZRAction_onRegist, callback, requester, show}, account, password, verifyCode);
}

void ZR::reset_password(const std::string& account, const std::string& password, const std::string& code,
                        const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    api::sendUngated<reset_passwordRequest>({ZRAction_reset_password, callback, requester, show}, account, password,
                                            code);
}

void ZR::login(const std::string& account, const std::string& password, const ApiCompletionCallback& callback,
               zr::ZRRef* requester, bool show) {
    api::sendUngated<loginRequest>({ZRAction_login, callback, requester, show}, account, password);
}

void ZR::getUserInfo(const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    api::send<ZRGetUserInfoRequest>({ZRAction_getUserInfo, callback, requester, show});
}

void ZR::saveUserInfo(const std::string& nickname, int sex, const std::string& birthday, const std::string& city,
                      const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    // Must come before the cache is written: a refused call leaves the old cached nickname in
    // place. This method does not run the callback in that case.
    if (!verification()) return;
    // Written before any reply, so the cache holds the nickname that was submitted, not one the
    // server has confirmed.
    ZRData::getInstance()->setNicknameCache(nickname);
    api::send<ZRSaveUserInfoRequest>({ZRAction_saveUserInfo, callback, requester, show}, nickname, sex, birthday, city);
}

// The old password goes first; the compiler cannot tell the two strings apart.
void ZR::update_password(const std::string& oldPassword, const std::string& password,
                         const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    api::send<update_passwordReqest>({ZRAction_update_password, callback, requester, show}, oldPassword, password);
}

// Has its own action and request class, so it cannot stand in for getUserInfo, whose replies
// arrive under another action.
void ZR::get_user_info(const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    api::send<get_user_infoRequest>({ZRAction_get_user_info, callback, requester, show});
}

// Without callback or requester, nobody is told of the outcome. The local session record is not
// cleared here; ZRData::onLogout does that separately.
void ZR::logout() {
    api::send<logoutRequest>({ZRAction_logout, nullptr, nullptr, false});
}

void ZR::upload_avator(const std::string& path, const ApiCompletionCallback& callback, zr::ZRRef* requester,
                       bool show) {
    api::send<upload_avator_Request>({ZRAction_upload_avator, callback, requester, show}, path);
}

void ZR::get_stat_info(int withStudent, int withCourse, int withOrder, const ApiCompletionCallback& callback,
                       zr::ZRRef* requester, bool show) {
    api::send<get_stat_infoRequest>({ZRAction_get_stat_info, callback, requester, show}, getShopID(), withStudent,
                                    withCourse, withOrder);
}

void ZR::get_change_account_code(const std::string& newAccount, const std::string& password,
                                 const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    api::send<get_change_account_codeReqest>({ZRAction_get_change_account_code, callback, requester, show}, newAccount,
                                             password);
}

void ZR::change_account(const std::string& newAccount, const std::string& code, const ApiCompletionCallback& callback,
                        zr::ZRRef* requester, bool show) {
    api::send<change_accountReqest>({ZRAction_change_account, callback, requester, show}, newAccount, code);
}

// Unlike saveUserInfo, it takes no city and leaves the nickname cache alone.
void ZR::update_user(const std::string& nickname, int sex, const std::string& birthday,
                     const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    api::send<update_userRequest>({ZRAction_update_user, callback, requester, show}, nickname, sex, birthday);
}

void ZR::get_open_gate_code(const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    api::send<get_open_gate_codeRequest>({ZRAction_get_open_gate_code, callback, requester, show}, getShopID());
}

// The shop comes from the caller, not from getShopID(). The last three parameters are unnamed and
// unused, so no callback runs for this call. A refused verification() gives an empty string;
// otherwise the result is what sendRequest returns, which is the text of the request body and not
// the server's reply.
std::string ZR::get_wxmp_authorizer_url(int shopId, const ApiCompletionCallback&, zr::ZRRef*, bool) {
    if (!verification()) return {};
    return api::newRequest<get_wxmp_authorizer_urlRequest>(shopId)->sendRequest(true);
}
