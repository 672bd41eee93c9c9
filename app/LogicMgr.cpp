// The part of LogicMgr that starts and ends a session and serves the home screen and the member lists.

#include "app/LogicMgr.h"

#include <algorithm>

#include "api/ZR.h"
#include "app/DownloadMgr.h"
#include "app/JavaMgr.h"
#include "app/LayerPop.h"
#include "app/Notifications.h"
#include "app/ScreenHost.h"
#include "app/ScreenRoles.h"
#include "base/LanguageCfg.h"
#include "platform/android/Log.h"
#include "platform/engine/Files.h"
#include "platform/engine/Format.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Texture.h"

using engine::KeyValueStore;

namespace {

constexpr char avatarDownloadKey[] = "AvatarDownload";
constexpr char vehicleModelNameKey[] = "VehicleModelName";
constexpr char imageDownloadKey[] = "ImageDownload";

constexpr float signInDelay = 0.25f;

void storeText(const char* key, const std::string& text) {
    KeyValueStore::get().setString(key, text);
    KeyValueStore::get().flush();
}

/// Tells the coach, once in a run, that what this device keeps was damaged at the start, or cannot be written.
void tellTroubleOfTheStore() {
    KeyValueStore::get().onTrouble([](KeyValueStore::Trouble trouble) {
        screenHost().addTips(trouble == KeyValueStore::Trouble::valuesLost ? "本机保存的部分设置已丢失"
                                                                           : "本机存储空间无法写入，设置未能保存");
    });
}

}  // namespace

// ---- Start-up and session

void LogicMgr::initLanguageType() {
    ZR::getInstance()->setLanguage("zh-cn");
    engine::files::setSearchPaths({engine::files::writablePath(), "fonts/", "common/", "coach/", "language/zh/"});
}

// The state is reset before `initManager` registers this object as the API client's delegate, so a
// callback finds the fields at their start values. If the node cannot be set up, none of the steps
// runs.
bool LogicMgr::initMgr() {
    if (!Node::init()) return false;
    initData();
    initModule();
    initConfig();
    initManager();
    return true;
}

// This also writes to the store: `clearAllData` resets the avatar download value and the vehicle
// model name at each start.
void LogicMgr::initData() {
    foregroundStatus_ = true;
    logoutPending_ = false;
    pointUnit_ = defaultPointUnit;
    pointMax_ = defaultPointMax;
    clearAllData();
}

// `checkHomeModuleId` answers false for a module that has no entry here.
void LogicMgr::initModule() {
    for (ModuleId id : {ModuleId_workbench, ModuleId_students, ModuleId_classes, ModuleId_me}) {
        moduleStatusMap[id] = {.visible = true, .enabled = true};
    }
}

bool LogicMgr::initConfig() {
    LanguageCfg::GetInstance()->init("language.xml");
    return true;
}

void LogicMgr::initManager() {
    ZR::getInstance()->setZRDelegate(this);
    DownloadMgr::GetInstance()->init();
    tellTroubleOfTheStore();
}

bool LogicMgr::checkLoginBindStatus() {
    const bool signedIn = ZR::getInstance()->isLogin();
    // The class kept on this device is claimed before a screen opens, so the loading screen
    // already finds it settled whether the class belongs to this coach.
    if (signedIn) taught_.claim(getUserID());
    screenHost().showLayerWithIndex(signedIn ? LayerPop_LoadShopLayer : LayerPop_LoginLayer, true);
    return signedIn;
}

bool LogicMgr::onLogout() {
    return signOut(false);
}

bool LogicMgr::onSessionEnded() {
    return signOut(true);
}

// The one way out of a session. What depends on the session is read first, then the API client
// signs out, then the shared data is cleared, and the sign-in screen comes last. `keepClass` has
// an effect only while a class is running; otherwise both kinds of ending clear the same data.
bool LogicMgr::signOut(bool keepClass) {
    ZR* api = ZR::getInstance();
    if (!api->isLogin()) return false;

    // The coach did not leave the class: it goes on with its strap until the coach is signed in again.
    const bool keep = keepClass && isClassRunning();
    // Read while the session still stands, since `keepFor` needs the coach's id after the
    // sign-out.
    const int coach = api->getUserID();
    deleteWallPhotos();
    api->onLogout();
    api->deleteAllZRRef();
    {
        // The clearing below flushes the store several times, for the avatar value and the vehicle
        // name among others. The batch spans all of it and closes before the sign-in screen is
        // opened.
        const KeyValueStore::Batch oneWrite;
        keep ? clearSessionData() : clearAllData();
        studentList.clear();
        // The next account's names are others; these need not stay in memory.
        for (SharedNameOrder* order : {&studentOrder_, &coachOrder_, &holderOrder_}) order->forget();
        if (keep) {
            taught_.keepFor(coach);
        } else {
            // After the sign-out, so that no batch of the class goes out in a session that is ending.
            taught_.end(TaughtClass::End::signedOut);
        }
    }

    // In the background only the wish is noted; `setForegroundStatus` acts on it later.
    if (foregroundStatus_) {
        checkLoginBindStatus();
    } else {
        logoutPending_ = true;
    }
    return true;
}

void LogicMgr::deleteWallPhotos() {
    for (const PhotoWallItem& day : photoWallList) {
        for (const auto& [key, url] : day.photos) {
            const std::string name = day.fileName(key);
            // The name is appended to the writable path and the result is deleted, so only a plain
            // file name in that folder is accepted.
            if (!DownloadMgr::isPlainFileName(name)) continue;
            const std::string path = engine::files::writablePath() + name;
            // The texture is cached under the path, so it has to go along with the file; otherwise
            // the old picture could still be shown for that path.
            engine::textures::evict(path);
            engine::files::remove(path);
        }
    }
}

void LogicMgr::clearAllData() {
    clearSessionData();

    // What is stored of a class stays: at start-up it may still be running. The class's own end resets its clock.
    bluetoothConnected_ = false;
    devicePower_ = 0;
}

void LogicMgr::clearSessionData() {
    VINCache_.clear();
    BoxCache_.clear();
    clearVehicleData();

    shopList.clear();
    selectModuleId_ = ModuleId_none;
    contentHeight_ = 0;
    unreadCount_ = 0;
    setAvatarDownload(0);
    clearAllStudentCache();
}

void LogicMgr::setForegroundStatus(bool foreground) {
    foregroundStatus_ = foreground;
    // Reading the flag also clears it, so one sign-out in the background opens the sign-in screen
    // only once. `delayOperation` does that after `signInDelay`, a quarter of a second.
    if (std::exchange(logoutPending_, false)) {
        schedule(
            "delayOperation", signInDelay, [this](float elapsed) { delayOperation(elapsed); }, 0);
    }
}

void LogicMgr::delayOperation(float) {
    checkLoginBindStatus();
}

void LogicMgr::refreshData() {
    engine::post(notice::refreshData);
    engine::post(notice::refreshAvatar);
}

int LogicMgr::getUserID() const {
    return ZR::getInstance()->getUserID();
}

std::string LogicMgr::getAppVersion() const {
    return JavaMgr::getAppVersion();
}

// ---- Home screen

bool LogicMgr::checkHomeModuleId(ModuleId id) const {
    const auto found = moduleStatusMap.find(id);
    return found != moduleStatusMap.end() && found->second.visible;
}

bool LogicMgr::isVisibleWithModuleId(ModuleId id) const {
    // The cast gives null both when there is no home layer and when the layer does not play the
    // `HomeRole`; either way the module counts as not visible.
    auto* home = dynamic_cast<HomeRole*>(screenHost().getMainLayerWithIndex(LayerPop_HomeLayer));
    return home && home->isVisibleWithModuleId(id);
}

// The type and the text are not used. The id travels as decimal text, the form of a notification's
// payload.
void LogicMgr::jumpModuleAction(ModuleId id, ModuleType, const std::string&) {
    engine::post(notice::selectModuleWithID, std::to_string(id));
}

void LogicMgr::delUnreadCount(int count) {
    // The count never ends below 0: 3 unread less 5 gives -2, which becomes 0. The notification
    // goes out even when the count has not changed.
    if (unreadCount_ > 0) unreadCount_ -= count;
    unreadCount_ = std::max(unreadCount_, 0);
    engine::post(notice::updateNotifyCount);
}

// ---- The member who was just added or edited

void LogicMgr::updateAddStudentInfo() {
    // An id of 0 is what `clearAllStudentCache` leaves, and means that no member was noted.
    if (addStudentId_ <= 0) return;

    auto student = std::ranges::find(studentList, addStudentId_, &StudentItem::student_id);
    if (student == studentList.end()) {
        // Inserting invalidates the iterators of the vector, so `student` takes the one that
        // `emplace` returns. The new member stands first in the list.
        student = studentList.emplace(studentList.begin());
        student->student_id = addStudentId_;
    } else {
        // An empty text or a value of 0 means "not given" and leaves the record as it was. The
        // remaining lessons can therefore not be set to 0 this way.
        if (!addNickname_.empty()) student->student_nickname = addNickname_;
        if (addValue_ > 0) student->remaining_course = addValue_;
        if (!addTargetName_.empty()) student->target_type_name = addTargetName_;
    }
    // Unlike the fields above, the account is taken over even when it is empty.
    student->account = addAccount_;
    engine::post(notice::refreshStudentList);
}

void LogicMgr::clearAllStudentCache() {
    addStudentId_ = 0;
    addNickname_.clear();
    addAccount_.clear();
    addTargetName_.clear();
    addValue_ = 0;
}

// ---- Avatars

const char* LogicMgr::getAvatarString(int kind) {
    switch (kind) {
        case AvatarKind_shop: return "shop_%d.jpg";
        case AvatarKind_coach: return "coach_%d.jpg";
        case AvatarKind_student: return "cadet_%d.jpg";
        default: return "%d.jpg";
    }
}

// For id 42 a coach gives "coach_42.jpg", a student "cadet_42.jpg", and an unknown kind just
// "42.jpg". Each pattern must keep exactly one %d, which takes the id.
std::string LogicMgr::avatarFileName(int kind, int id) {
    return engine::format(getAvatarString(kind), id);
}

std::string LogicMgr::getAvatarStringID() const {
    return avatarFileName(AvatarKind_coach, getUserID());
}

int LogicMgr::getAvatarDownload() const {
    return KeyValueStore::get().getInt(avatarDownloadKey);
}

void LogicMgr::setAvatarDownload(int value) {
    KeyValueStore::get().setInt(avatarDownloadKey, value);
    KeyValueStore::get().flush();
}

// ---- Values and hooks on which nothing in this app depends

std::string LogicMgr::getVehicleModelName() const {
    return KeyValueStore::get().getString(vehicleModelNameKey);
}

void LogicMgr::setVehicleModelName(const std::string& name) {
    storeText(vehicleModelNameKey, name);
}

void LogicMgr::clearVehicleData() {
    DriveStatus_.clear();
    setVehicleModelName("");
}

// One key serves all names, so only the last pair is kept: "logo" with 1 is stored as "logo:1" and
// replaces whatever name was there before.
void LogicMgr::setImagesDownload(const std::string& name, int value) {
    storeText(imageDownloadKey, engine::format("%s:%d", name.c_str(), value));
}

void LogicMgr::postTextFieldWithMsg(int kind, const std::string& text) {
    constexpr int vinField = 4;
    engine::post(kind == vinField ? notice::textFieldTextVIN : notice::textFieldTextBox, text);
}

// The text is an argument and not the format, so a percent sign in it is printed as it stands.
void LogicMgr::printLog(const std::string& text) {
    android::log(android::Priority::debug, "Vantor", "%s", text.c_str());
}
