/*
 * Holds the session record in memory, mirrors its lasting fields in XmlDefault and supplies the
 * members common to all requests. It also registers requesters and stamps registrations and
 * sign-outs from one rising counter, moment_, by which awaits() tells whether a reply is still
 * wanted. One mutex guards all this; methods holding it call others that lock it again, so it must
 * stay recursive.
 */
#include "api/ZRData.h"

#include <rapidjson/document.h>

#include "api/Members.h"
#include "api/ZRBaseRequest.h"
#include "api/ZRUtils.h"
#include "base/XmlDefault.h"
#include "base/ZRHelperJni.h"

namespace {

// What onLogout stores as the gender, where the ids and the age go to 0.
constexpr int signedOutGender = 1;

}  // namespace

ZRData* ZRData::getInstance() {
    // Never destroyed: the HTTP worker may still use it while the process ends.
    static ZRData* const instance = new ZRData;
    return instance;
}

void ZRData::initData() {
    std::lock_guard lock(mutex_);
    deleteAllZRRef();

    // Read once and kept, so that building a request need not ask the platform again.
    osType_ = getOSType();
    osVersion_ = getOSVersion();
    appChannel_ = getAppChannel();
    appVersion_ = getAppVersion();

    XmlDefault* store = XmlDefault::getInstance();
    // Assigned directly rather than through set(), which would write the values just read back to
    // the store.
    for (auto* field : {&userId_, &shopId_, &gender_, &age_}) field->value = store->getIntegerForKey(field->key);
    for (auto* field :
         {&account_, &shopName_, &shopShortName_, &coachSubject_, &token_, &birthday_, &nickname_, &avatar_}) {
        field->value = store->getStringForKey(field->key);
    }
}

void ZRData::onLogout() {
    std::lock_guard lock(mutex_);
    // Declared after the lock, so the batch ends while the mutex is still held.
    const XmlDefault::Batch oneWrite;
    // Cuts off requests already sent: with moment_ at 7, they carry at most 7 and the sign-out
    // gets 8.
    signedOutAt_ = ++moment_;

    setUserID(0);
    setShopID(0);
    for (auto* field : {&shopName_, &shopShortName_, &nickname_, &avatar_, &token_}) set(*field, "");
    setAge(0);
    setBirthday("");
    setGender(signedOutGender);
}

void ZRData::setShop(int shopId, const std::string& shopName, const std::string& shopShortName,
                     const std::string& coachSubject) {
    std::lock_guard lock(mutex_);
    // A kill between them would leave the new shop's id with the old shop's name.
    const XmlDefault::Batch oneWrite;
    setShopID(shopId);
    setShopName(shopName);
    setShopShortName(shopShortName);
    setCoachSubject(coachSubject);
}

bool ZRData::isLogin() const {
    std::lock_guard lock(mutex_);
    // onLogout does not blank the account, so the user id has to be checked as well.
    return userId_.value > 0 && !account_.value.empty();
}

// Returns true only for a real change; an equal value is not written to the store again.
bool ZRData::set(Stored<int>& field, int value) {
    std::lock_guard lock(mutex_);
    if (field.value == value) return false;
    field.value = value;
    XmlDefault::getInstance()->setIntegerForKey(field.key, value);
    return true;
}

void ZRData::set(Stored<std::string>& field, const std::string& value) {
    std::lock_guard lock(mutex_);
    if (field.value == value) return;
    field.value = value;
    XmlDefault::getInstance()->setStringForKey(field.key, value);
}

std::string ZRData::getNicknameCache() const {
    std::lock_guard lock(mutex_);
    return nicknameCache_;
}

void ZRData::setNicknameCache(const std::string& nickname) {
    std::lock_guard lock(mutex_);
    nicknameCache_ = nickname;
}

std::string ZRData::getOSType() {
    return zr::getZRDeviceNameJNI();
}

std::string ZRData::getOSVersion() {
    return zr::getZROSVersionJNI();
}

std::string ZRData::getAppChannel() {
    return "Android";
}

std::string ZRData::getAppVersion() {
    return zr::getZRAppVersionJNI();
}

// The argument is ignored: the token is added either way.
rapidjson::Document ZRData::getBaseRequestData(bool) const {
    std::lock_guard lock(mutex_);
    rapidjson::Document body(rapidjson::kObjectType);
    Members(body)
        .add("app_channel", appChannel_)
        .add("app_version", appVersion_)
        .add("os_type", osType_)
        .add("os_version", osVersion_)
        .add("token", token_.value)
        .add("stamp", ZRUtils::stamp(std::chrono::system_clock::now()));
    return body;
}

bool ZRData::insertZRRef(zr::ZRRef* requester) {
    std::lock_guard lock(mutex_);
    // A requester already present keeps its first moment and gives false, though the counter still
    // advances.
    return requesters_.try_emplace(requester, ++moment_).second;
}

bool ZRData::deleteZRRef(zr::ZRRef* requester) {
    std::lock_guard lock(mutex_);
    return requesters_.erase(requester) > 0;
}

void ZRData::deleteAllZRRef() {
    std::lock_guard lock(mutex_);
    // moment_ is not reset, so later registrations still rank after older requests.
    requesters_.clear();
}

bool ZRData::hasZRRef(zr::ZRRef* requester) const {
    std::lock_guard lock(mutex_);
    return requesters_.contains(requester);
}

std::uint64_t ZRData::moment() const {
    std::lock_guard lock(mutex_);
    return moment_;
}

// True if the requester was registered, and the last sign-out happened, no later than the sending.
// Registered at 5 and sent at 5 passes; removed and registered again at 6, it fails for that
// request. The pointer is only compared, never followed.
bool ZRData::awaits(const ZRBaseRequest& request) const {
    std::lock_guard lock(mutex_);
    const auto entry = requesters_.find(request.getRequester());
    // A later registration is of a new screen at the same address, or of one that had been cut off.
    return entry != requesters_.end() && entry->second <= request.sentAt() && signedOutAt_ <= request.sentAt();
}
