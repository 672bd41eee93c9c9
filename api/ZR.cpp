/*
 * Passes the facade's calls on to two singletons: ZRData for the session and the requesters,
 * ZRHttpClient for the connection settings. No answer is cached here, so a getter returns what its
 * singleton reports at that moment. The one piece of state held by the facade itself is the
 * delegate, which startSendRequest reads when a request begins.
 */
#include "api/ZR.h"

#include "api/ZRData.h"
#include "base/JniZRHelper.h"
#include "base/net/ZRHttpClient.h"

using zr::autonetwork::ZRHttpClient;

// The local static is initialised once, even when several threads make the first call together.
ZR* ZR::getInstance() {
    // Never destroyed: the HTTP worker may still use it while the process ends.
    static ZR* const instance = new ZR;
    return instance;
}

void ZR::setJavaVM(JavaVM* vm) {
    zr::JniZRHelper::setJavaVM(vm);
}

void ZR::initSDK(const char*) {
    ZRData::getInstance()->initData();
}

// The two steps are independent. With `show` true and a null requester, nothing is registered, yet
// the delegate is still called and gets null; with `show` false, the requester is registered and
// the delegate hears nothing.
void ZR::startSendRequest(ZRAction action, bool show, zr::ZRRef* requester) {
    if (requester) ZRData::getInstance()->insertZRRef(requester);
    // Read once into a local, since another thread may change the atomic pointer between the test
    // and the call.
    ZRDelegate* delegate = getZRDelegate();
    if (show && delegate) delegate->sendRequestCallback(action, requester);
}

bool ZR::isLogin() const {
    return ZRData::getInstance()->isLogin();
}

void ZR::deleteZRRef(zr::ZRRef* requester) {
    ZRData::getInstance()->deleteZRRef(requester);
}

void ZR::deleteAllZRRef() {
    ZRData::getInstance()->deleteAllZRRef();
}

void ZR::onLogout() {
    ZRData::getInstance()->onLogout();
}

int ZR::getUserID() const {
    return ZRData::getInstance()->getUserID();
}

std::string ZR::getAccountID() const {
    return ZRData::getInstance()->getAccountID();
}

int ZR::getShopID() const {
    return ZRData::getInstance()->getShopID();
}

bool ZR::setShopID(int shopId) {
    return ZRData::getInstance()->setShopID(shopId);
}

std::string ZR::getShopName() const {
    return ZRData::getInstance()->getShopName();
}

void ZR::setShopName(const std::string& name) {
    ZRData::getInstance()->setShopName(name);
}

std::string ZR::getShopShortName() const {
    return ZRData::getInstance()->getShopShortName();
}

void ZR::setShopShortName(const std::string& name) {
    ZRData::getInstance()->setShopShortName(name);
}

std::string ZR::getCoachSubject() const {
    return ZRData::getInstance()->getCoachSubject();
}

void ZR::setCoachSubject(const std::string& subject) {
    ZRData::getInstance()->setCoachSubject(subject);
}

// The separate setters would take four calls, between which a reader could find the new id beside
// the old name.
void ZR::setCurrentShop(int shopId, const std::string& name, const std::string& shortName, const std::string& subject) {
    ZRData::getInstance()->setShop(shopId, name, shortName, subject);
}

int ZR::getGender() const {
    return ZRData::getInstance()->getGender();
}

int ZR::getAge() const {
    return ZRData::getInstance()->getAge();
}

std::string ZR::getBirthday() const {
    return ZRData::getInstance()->getBirthday();
}

std::string ZR::getNickname() const {
    return ZRData::getInstance()->getNickname();
}

std::string ZR::getAvatar() const {
    return ZRData::getInstance()->getAvatar();
}

// From here on the calls go to the HTTP client and leave the session in ZRData alone.
void ZR::enableCookies(const char* path) {
    ZRHttpClient::getInstance()->enableCookies(path);
}

std::string ZR::getCookieFilename() const {
    return ZRHttpClient::getInstance()->getCookieFilename();
}

void ZR::setSSLVerification(const std::string& caFile) {
    ZRHttpClient::getInstance()->setSSLVerification(caFile);
}

std::string ZR::getSSLVerification() const {
    return ZRHttpClient::getInstance()->getSSLVerification();
}

void ZR::setTimeoutForConnect(int seconds) {
    ZRHttpClient::getInstance()->setTimeoutForConnect(seconds);
}

int ZR::getTimeoutForConnect() const {
    return ZRHttpClient::getInstance()->getTimeoutForConnect();
}

void ZR::setTimeoutForRead(int seconds) {
    ZRHttpClient::getInstance()->setTimeoutForRead(seconds);
}

int ZR::getTimeoutForRead() const {
    return ZRHttpClient::getInstance()->getTimeoutForRead();
}
