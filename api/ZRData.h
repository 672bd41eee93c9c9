#pragma once

#include <rapidjson/fwd.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "api/ZRTypes.h"
#include "base/ZRRef.h"

class ZRBaseRequest;
class ZRDelegate;

namespace json {
class View;
}

namespace zr::autonetwork {
class ZRHttpClient;
class ZRHttpResponse;
}  // namespace zr::autonetwork

/// The session, the requesters that still wait for replies, and the dispatcher of those replies. Safe on any thread.
///
/// A setter writes the settings store when it changes a value, so that a sign-in outlasts the process.
class ZRData : public zr::ZRRef {
public:
    static ZRData* getInstance();

    /// Forgets all requesters, reads the device values and loads the saved session.
    void initData();
    /// Clears the session but for the account and the coach subject. No earlier request gets its reply after this.
    void onLogout();
    bool isLogin() const;

    int getUserID() const { return get(userId_); }
    void setUserID(int userId) { set(userId_, userId); }
    std::string getAccountID() const { return get(account_); }
    void setAccountID(const std::string& account) { set(account_, account); }
    std::string getToken() const { return get(token_); }
    void setToken(const std::string& token) { set(token_, token); }
    int getShopID() const { return get(shopId_); }
    /// Returns whether the shop changed.
    bool setShopID(int shopId) { return set(shopId_, shopId); }
    int getGender() const { return get(gender_); }
    void setGender(int gender) { set(gender_, gender); }
    int getAge() const { return get(age_); }
    void setAge(int age) { set(age_, age); }
    std::string getShopName() const { return get(shopName_); }
    void setShopName(const std::string& shopName) { set(shopName_, shopName); }
    std::string getShopShortName() const { return get(shopShortName_); }
    void setShopShortName(const std::string& shopShortName) { set(shopShortName_, shopShortName); }
    std::string getCoachSubject() const { return get(coachSubject_); }
    void setCoachSubject(const std::string& coachSubject) { set(coachSubject_, coachSubject); }
    /// The four values of the current shop, in one write.
    void setShop(int shopId, const std::string& shopName, const std::string& shopShortName,
                 const std::string& coachSubject);
    std::string getBirthday() const { return get(birthday_); }
    void setBirthday(const std::string& birthday) { set(birthday_, birthday); }
    std::string getNickname() const { return get(nickname_); }
    void setNickname(const std::string& nickname) { set(nickname_, nickname); }
    std::string getAvatar() const { return get(avatar_); }
    void setAvatar(const std::string& avatar) { set(avatar_, avatar); }

    /// The nickname that is being saved; it is not stored.
    std::string getNicknameCache() const;
    void setNicknameCache(const std::string& nickname);

    // Device values, asked of the Java side on every call.
    static std::string getOSType();
    static std::string getOSVersion();
    static std::string getAppChannel();
    static std::string getAppVersion();

    /// The members that open every request body. The argument changes nothing.
    rapidjson::Document getBaseRequestData(bool needsLogin) const;

    /// Requesters are not retained. Both return whether the registry changed.
    bool insertZRRef(zr::ZRRef* requester);
    bool deleteZRRef(zr::ZRRef* requester);
    void deleteAllZRRef();
    bool hasZRRef(zr::ZRRef* requester) const;
    std::size_t requesterCount() const {
        std::lock_guard lock(mutex_);
        return requesters_.size();
    }

    /// Grows with every registration and sign-out, which tells whether a request was sent before or after one.
    std::uint64_t moment() const;

    /// The response callback of every ZRBaseRequest; runs on the HTTP worker thread.
    void onHttpRequestCompleted(zr::autonetwork::ZRHttpClient* client, zr::autonetwork::ZRHttpResponse* response);

private:
    /// A session field with its key in the settings store.
    template <class T>
    struct Stored {
        const char* key;
        T value{};
    };

    ZRData() = default;

    template <class T>
    T get(const Stored<T>& field) const {
        std::lock_guard lock(mutex_);
        return field.value;
    }
    bool set(Stored<int>& field, int value);
    void set(Stored<std::string>& field, const std::string& value);

    /// Whether the request's requester is registered, and has been since it was sent, with no sign-out in between.
    bool awaits(const ZRBaseRequest& request) const;
    class CallbackHandOver;
    void reportFailure(ZRDelegate& delegate, const ZRBaseRequest& request, CallbackHandOver& callback);
    /// What the request's reader makes of a successful reply that is still awaited; null for any other.
    std::shared_ptr<void> read(const ZRBaseRequest& request, const json::Document& reply) const;
    void deliver(ZRDelegate& delegate, const ZRBaseRequest& request,
                 const std::shared_ptr<const json::Document>& document, const std::shared_ptr<void>& reading,
                 CallbackHandOver& callback);
    void updateSession(const ZRBaseRequest& request, json::View data);
    void storeProfile(json::View profile);

    /// Recursive, so that a whole reply or sign-out goes through the setters as one step.
    mutable std::recursive_mutex mutex_;

    std::string osType_;
    std::string osVersion_;
    std::string appChannel_;
    std::string appVersion_;

    Stored<int> userId_{"user_id"};
    Stored<std::string> account_{"account"};
    Stored<std::string> token_{"token"};
    Stored<int> shopId_{"shopid"};
    Stored<int> gender_{"sex"};
    Stored<int> age_{"age"};
    Stored<std::string> shopName_{"shopname"};
    Stored<std::string> shopShortName_{"shopshortname"};
    Stored<std::string> coachSubject_{"coachsubject"};
    Stored<std::string> birthday_{"birthday"};
    Stored<std::string> nickname_{"nickname"};
    Stored<std::string> avatar_{"avatar"};
    std::string nicknameCache_;

    /// Each requester with the moment of its registration.
    std::unordered_map<zr::ZRRef*, std::uint64_t> requesters_;
    std::uint64_t moment_ = 0;
    std::uint64_t signedOutAt_ = 0;
};
