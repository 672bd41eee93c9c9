#pragma once

#include <ctime>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "api/ZRDelegate.h"
#include "app/TaughtClass.h"
#include "base/Singleton.h"
#include "base/ZRRef.h"
#include "model/Body.h"
#include "model/Catalogue.h"
#include "model/Courses.h"
#include "model/LiveClass.h"
#include "model/Modules.h"
#include "model/Shop.h"
#include "platform/engine/Node.h"

/// The order that Java gave a list of people last time, and the list's ids and names then, one of each per item.
struct NameOrder {
    std::vector<int> ids;
    std::vector<std::string> names;
    /// The place in that list of each person of the order.
    std::vector<std::size_t> sources;
    std::vector<std::string> letters;
    /// The place in the order of each item of that list, when the order holds them all; empty otherwise.
    std::vector<std::size_t> places;
};

/// A `NameOrder` that the network thread and the main thread both sort by. Each takes it out while it sorts and puts
/// back what it learnt; the other meanwhile asks Java. Any order is right for the list that it names, so the one put
/// back last is kept.
class SharedNameOrder {
public:
    /// The order with the number of the forgetting before it, which `keep` wants back.
    std::pair<NameOrder, int> take() {
        std::lock_guard lock(mutex_);
        return {std::exchange(order_, {}), forgotten_};
    }
    /// Drops the order when it was taken before the last `forget`: it is of a user who has signed out since.
    void keep(NameOrder order, int forgotten) {
        std::lock_guard lock(mutex_);
        if (forgotten == forgotten_) std::swap(order_, order);
    }
    void forget() {
        NameOrder gone;
        std::lock_guard lock(mutex_);
        std::swap(order_, gone);
        ++forgotten_;
    }

private:
    std::mutex mutex_;
    NameOrder order_;
    int forgotten_ = 0;
};

/// Everything that the screens share. It is the only scene, the API client's delegate, the engine of the live class
/// and the way to the Java side's pickers and devices. Screens reach it as `logic()`.
///
/// Main thread only, but for the four delegate operations and the sorting by name, which a reply's reader does on the
/// network thread. It lives until the process ends.
class LogicMgr : public Singleton<LogicMgr>, public engine::Node, public ZRDelegate, public zr::ZRRef {
public:
    using engine::Node::release;
    using engine::Node::retain;

    // ---- Lists and records that one screen fills and another reads

    std::vector<ShopInfo> shopList;
    std::vector<StudentItem> studentList;
    /// The packages composed for a member who is being enrolled.
    std::vector<ProductItem> productList;
    /// By product id: the members' packages of that product.
    std::map<int, std::vector<ProductItem>> productStudentMap;
    /// By student id: the member's packages.
    std::map<int, std::vector<ProductItem>> studentProductMap;
    /// Of the member shown, newest first.
    std::vector<BodyDataItem> bodyDataList;
    std::vector<PhotoWallItem> photoWallList;

    /// By `dayKey`.
    std::map<std::string, std::vector<StudentClassItem>> dayClassMap;
    /// The class that is being edited or started, and its students and plan.
    StudentClassItem editClassItem;
    ClassDataItem editClassData;
    ClassDataItem liveClassData;
    /// The names of the heart-rate devices in reach, by address.
    std::map<std::string, std::string> deviceMap;

    LevelItem levelCatalog;
    MovementItem movementCatalog;
    EquipmentItem equipmentCatalog;
    SportItem sportCatalog;
    TrainingItem trainingCatalog;

    /// The home screen's tabs.
    std::vector<ModuleItem> moduleList;
    std::map<ModuleId, ModuleStatus> moduleStatusMap;

    // ---- Start-up and session (LogicMgr.cpp)

    /// Sets the language and the search paths.
    static void initLanguageType();
    /// Runs once the Java side is ready.
    bool initMgr();
    /// Opens the shop loading screen when somebody is signed in, else the sign-in screen; says which.
    bool checkLoginBindStatus();
    /// Ends the session and returns to the sign-in screen, at once or when the app is next in the foreground. False
    /// when nobody was signed in.
    bool onLogout();
    /// The server has ended the session: as `onLogout`, but a running class goes on, with its clock, its heart rates
    /// and its strap, kept for its coach. Signed in again, that coach finds it as it is; another finds none.
    bool onSessionEnded();
    void clearAllData();
    bool getForegroundStatus() const { return foregroundStatus_; }
    void setForegroundStatus(bool foreground);
    /// Has every screen reload.
    static void refreshData();
    int getUserID() const;
    std::string getAppVersion() const;

    // ---- Home screen

    ModuleId getSelectModuleId() const { return selectModuleId_; }
    void setSelectModuleId(ModuleId id) { selectModuleId_ = id; }
    /// The room between the home screen's top bar and its tab bar.
    float getContentHeight() const { return contentHeight_; }
    void setContentHeight(float height) { contentHeight_ = height; }
    bool checkHomeModuleId(ModuleId id) const;
    bool isVisibleWithModuleId(ModuleId id) const;
    /// Asks the tab bar for that tab.
    void jumpModuleAction(ModuleId id, ModuleType type = ModuleType_none, const std::string& text = {});
    int getUnreadCount() const { return unreadCount_; }
    void setUnreadCount(int count) { unreadCount_ = count; }
    void delUnreadCount(int count);

    // ---- The member who was just added or edited: fill these, then call `updateAddStudentInfo`

    int getAddStudentId() const { return addStudentId_; }
    void setAddStudentId(int id) { addStudentId_ = id; }
    std::string getAddNickname() const { return addNickname_; }
    void setAddNickname(const std::string& name) { addNickname_ = name; }
    std::string getAddAccount() const { return addAccount_; }
    void setAddAccount(const std::string& account) { addAccount_ = account; }
    std::string getAddTargetName() const { return addTargetName_; }
    void setAddTargetName(const std::string& name) { addTargetName_ = name; }
    /// The remaining lessons.
    int getAddValue() const { return addValue_; }
    void setAddValue(int value) { addValue_ = value; }
    /// Brings `studentList` up to date and announces it.
    void updateAddStudentInfo();
    void clearAllStudentCache();

    // ---- Avatars

    /// The printf pattern of a downloaded avatar's file name, by `AvatarKind`.
    static const char* getAvatarString(int kind);
    static std::string avatarFileName(int kind, int id);
    /// The file name of the signed-in user's avatar.
    std::string getAvatarStringID() const;
    int getAvatarDownload() const;
    void setAvatarDownload(int value);

    // ---- The API client's delegate (LogicMgrDelegate.cpp). Each of the four only queues work for the main thread.

    void sendRequestCallback(ZRAction action, zr::ZRRef* requester) override;
    void receiveResponseCallback(ZRAction action, ZRCode code, zr::ZRRef* requester) override;
    void zrFilterCallback(ZRAction action, ZRError error, const std::string& msg) override;
    void zrResponseCallback(ZRCallbacks::Id callback, ZRAction action, ZRError error, const std::string& msg,
                            const json::Shared& data) override;
    void zrDropCallback(ZRCallbacks::Id callback) override;
    /// Shows or hides a requester's loading box; skips a requester that is no longer registered.
    void showLoading(bool show, int textId, zr::ZRRef* requester);
    /// The reaction to a server's code, after the screen's own: a toast, an alert or the end of the session. A refused
    /// heart-rate batch is the upload's own to tell of, once a batch.
    void autoFilter(ZRAction action, ZRError error, const std::string& msg);
    void showServerCode(int code, const std::string& msg);
    /// Whether the server's code says that the session has ended.
    static bool endsSession(int code);

    // ---- Pickers (LogicMgrJava.cpp). Each stops the frame loop; its answer is the notification `msgName`.

    /// Answers the chosen position.
    void showListPicker(const std::vector<int>& keys, const std::vector<std::string>& values, int tag,
                        const std::string& msgName, int defIdx);
    /// Two columns, with a right one for each entry of the left. Answers "left position|right position".
    void showMultListPicker(const std::vector<std::string>& keys, const std::vector<std::vector<std::string>>& values,
                            const std::string& msgName, int leftSpace, int rightSpace, int leftDefIndex,
                            int rightDefIndex, const std::string& linkCharacter, int multType);
    /// Answers "%Y-%m-%d".
    void showBirthPicker(const std::string& time, const std::string& msgName, bool limit);
    /// These two answer "%Y-%m-%d %H:%M"; the interval is in minutes.
    void showClassDatePicker(const std::string& time, const std::string& maxTime, const std::string& msgName,
                             int interval);
    void showClassTimePicker(const std::string& minTime, const std::string& time, const std::string& maxTime,
                             const std::string& msgName, int interval);
    /// Answers with `notice::updateGender`.
    void showGenderPicker(int gender);
    /// Answers with `notice::updateAddress`.
    void showAddressPicker();
    void showDatePicker();
    void showTimePicker();
    void callbackDatePicker(const std::string& date);
    void callbackTimePicker(const std::string& time);
    /// Starts the frame loop and posts the notification, if one is named.
    void applicationEnterForeground(const std::string& msgName);

    // ---- Other requests to the Java side

    /// Lets the user choose a new avatar, which comes back to `uploadAvator`.
    void getImageFrom();
    void uploadAvator(const std::string& path);
    /// Answers with `notice::updatePhotoPath`.
    void startCameraWithId(int photoId);
    void callbackPhotoPath(int photoId, const std::string& path);
    /// The path of a picture of the code.
    std::string generateQRCode(const std::string& text);
    void showAlertMsg(const std::string& msg);
    void showAlertMsgWithLanguageID(int textId);
    void visibleStatusBar(bool show);
    void wakeScreen(bool on);
    void vibrate();
    /// Whole seconds since 1970.
    int getSystemTimeStamp() const;
    /// Orders by the pronunciation of the names, and gives students and coaches their index letter. On any thread.
    void sortUserList(std::vector<StudentItem>& students);
    void sortUserList(std::vector<CoachItem>& coaches);
    void sortUserList(std::vector<ProductItem>& holders);
    /// Reads rows of students and orders them as `sortUserList` does. Rows that bring the same members as last time,
    /// as a reload mostly does, go straight to their places in the last order: a studio's records are many and large.
    void readUserList(json::View rows, std::vector<StudentItem>& students);

    // ---- Heart-rate devices (LogicMgrDevices.cpp)

    void instanceBluetooth();
    void gotoOpenBLSetting();
    void showBLSettingDialog();
    void startScan();
    void stopScan();
    void connectDevice(const std::string& address);
    void disconnectDevice();
    bool isBluetoothConnected() const { return bluetoothConnected_; }
    void setBluetoothStatus(int status);
    /// Of the device that was connected last; they survive a restart.
    std::string getDeviceAddress() const;
    std::string getDeviceName() const;
    void forgetDevice();
    void parseReceiveDeviceData(const std::string& json);
    void receiveDeviceList(const std::map<std::string, std::string>& found);
    void parseReceiveDeviceConnected(const std::string& json);
    void receiveDeviceConnected(const std::string& address, const std::string& name);
    /// The server's id of the device; without one nothing is uploaded.
    std::string getDeviceID() const { return deviceID_; }
    void setDeviceID(const std::string& id) { deviceID_ = id; }
    int getDevicePower() const { return devicePower_; }
    void setDevicePower(int power) { devicePower_ = power; }

    // ---- The live class: calls into `TaughtClass`, which owns it

    TaughtClass& taughtClass() { return taught_; }
    const TaughtClass& taughtClass() const { return taught_; }
    /// Whether there is a course and one of its phases has begun.
    bool isClassRunning() const { return taught_.isRunning(); }
    /// The shop of the running class when its coach is signed in, which the session must be in; else 0.
    int getClassShop() const { return taught_.shop(); }
    /// Ends the running class on this device as its coach's sign-out does, and lets the strap go as the class's own
    /// end does.
    void leaveClass() { taught_.end(TaughtClass::End::left); }
    /// The ids of the members of the class that is being started or run.
    const std::vector<int>& classStudents() const { return taught_.members(); }
    void setClassStudents(const std::vector<StudentItem>& students) { taught_.setMembers(students); }
    /// The heart rates since the last upload.
    const std::vector<int>& heartRateBuffer() const { return taught_.buffer(); }
    /// Starts the class clock, which ticks every second.
    void startCountdown() { taught_.startClock(); }
    /// Stops it and sets it back to 0.
    void stopCountdown() { taught_.stopClock(); }
    void updateTime(float = 1) { taught_.tick(); }
    void setHeartRate(int bpm) { taught_.take(bpm); }
    /// Makes the buffered heart rates a batch (`TaughtClass::batch`).
    void uploadData() { taught_.batch(); }
    /// Forgets what of the class is in memory alone and reads it from the store again, as a start of the app does.
    void reloadClass() { taught_.reload(); }
    /// Adds the time spent in the background to a running class.
    void setAppForegroundState(bool foreground) { taught_.setForeground(foreground); }
    /// Reopens a class that was running when the process ended.
    void restartClassing() { taught_.restart(); }

    /// The chart of the latest heart rates, oldest first: at most `getPointMax` points, `getPointUnit` apart.
    const std::vector<engine::Vec2>& getHPointArray() const { return taught_.chart(); }
    void setHPointArray(std::vector<engine::Vec2> points) { taught_.setChart(std::move(points)); }
    int getPointUnit() const { return pointUnit_; }
    void setPointUnit(int unit) { pointUnit_ = unit; }
    int getPointMax() const { return pointMax_; }
    void setPointMax(int count) { pointMax_ = count; }
    /// The time stamp of the first buffered heart rate.
    int getBeginTime() const { return taught_.bufferBegin(); }
    void setBeginTime(int stamp) { taught_.setBufferBegin(stamp); }

    // What follows is written through to the key/value store, so that a class survives a restart.

    using ClassValue = TaughtClass::Value;
    int getCourseID() const { return taught_.value(ClassValue::course); }
    void setCourseID(int id) { taught_.setValue(ClassValue::course, id); }
    std::string getCorseTitle() const { return taught_.title(); }
    void setCorseTitle(const std::string& title) { taught_.setTitle(title); }
    /// A `RunningType`.
    int getRunningType() const { return taught_.value(ClassValue::runningType); }
    void setRunningType(int type) { taught_.setValue(ClassValue::runningType, type); }
    /// An `ActionType`. The first phase starts the class.
    int getActionType() const { return taught_.value(ClassValue::phase); }
    void setActionType(int type) { taught_.setValue(ClassValue::phase, type); }
    /// The seconds of the class, and of its current phase.
    int getAllTime() const { return taught_.value(ClassValue::allTime); }
    void setAllTime(int seconds) { taught_.setValue(ClassValue::allTime, seconds); }
    int getWaveTime() const { return taught_.value(ClassValue::waveTime); }
    void setWaveTime(int seconds) { taught_.setValue(ClassValue::waveTime, seconds); }
    /// The moment up to which those two have counted; now, when none is stored.
    int getAllTimeStamp() const { return taught_.clockStamp(); }
    void setAllTimeStamp(int stamp) { taught_.setClockStamp(stamp); }
    int getdraw_max_height() const { return taught_.value(ClassValue::chartHeight); }
    void setdraw_max_height(int height) { taught_.setValue(ClassValue::chartHeight, height); }
    /// The target zone, which places the chart's band.
    int getexcellent_hr_upper_limit() const { return taught_.value(ClassValue::excellentUpper); }
    void setexcellent_hr_upper_limit(int bpm) { taught_.setValue(ClassValue::excellentUpper, bpm); }
    int getexcellent_hr_low_limit() const { return taught_.value(ClassValue::excellentLow); }
    void setexcellent_hr_low_limit(int bpm) { taught_.setValue(ClassValue::excellentLow, bpm); }
    /// At and beyond these the phone vibrates.
    int getdangerous_hr_upper_limit() const { return taught_.value(ClassValue::dangerousUpper); }
    void setdangerous_hr_upper_limit(int bpm) { taught_.setValue(ClassValue::dangerousUpper, bpm); }
    int getdangerous_hr_low_limit() const { return taught_.value(ClassValue::dangerousLow); }
    void setdangerous_hr_low_limit(int bpm) { taught_.setValue(ClassValue::dangerousLow, bpm); }
    /// A `NeedDevice`.
    int getneed_device() const { return taught_.value(ClassValue::needDevice); }
    void setneed_device(int need) { taught_.setValue(ClassValue::needDevice, need); }
    /// Heart rates per upload.
    int getUpload_number() const { return taught_.value(ClassValue::uploadNumber); }
    void setUpload_number(int count) { taught_.setValue(ClassValue::uploadNumber, count); }
    float getBurned_calorie() const { return taught_.calories(); }
    void setBurned_calorie(float calories) { taught_.setCalories(calories); }

    // ---- Catalogues (LogicMgrCatalogues.cpp). Each takes a reply's data and replaces the entries.

    void loadLevelList(json::View data);
    void loadMovementList(json::View data);
    void loadEquipmentList(json::View data);
    void loadSportList(json::View data);
    void loadTrainingList(json::View data);
    /// All five at once, from an array of sections.
    void loadSportsData(json::View sections);

    // ---- Classes by day (LogicMgrSchedule.cpp). Minutes count from midnight.

    /// "2019-03-05"
    static std::string dayKey(int year, int month, int day);
    /// `editClassItem` when that day has no such class.
    StudentClassItem& findStudentClassItem(const std::string& dayKey, int courseId);
    /// The minute itself or, when it lies inside a class, the begin or the end of that class.
    int getMinutesWithDate(int year, int month, int day, int hour, int minute, bool toEnd) const;
    /// The begin of the next class, at most 23:00. With `skipCourse`, strictly later and not that course.
    int getMaxMinutesWithDate(int year, int month, int day, int hour, int minute, bool minus30, bool skipCourse,
                              int courseId) const;
    /// The end of the class before, at least 06:00. With `skipCourse`, strictly earlier and not that course.
    int getMinMinutesWithDate(int year, int month, int day, int hour, int minute, bool unused, bool skipCourse,
                              int courseId) const;
    /// "%Y-%m-%d %H:%M" one hour later, without a carry into the next day.
    static std::string getEndTime(const std::string& begin);
    /// These two take "%Y-%m-%d %H:%M:%S" in local time.
    static void formatTimeString(const std::string& text, std::tm& time);
    static int calcTimeSpace(const std::string& from, const std::string& to);

    // ---- Values and hooks on which nothing in this app depends

    std::string getVINCache() const { return VINCache_; }
    void setVINCache(const std::string& text) { VINCache_ = text; }
    std::string getBoxCache() const { return BoxCache_; }
    void setBoxCache(const std::string& text) { BoxCache_ = text; }
    std::string getDriveStatus() const { return DriveStatus_; }
    void setDriveStatus(const std::string& text) { DriveStatus_ = text; }
    std::string getVehicleModelName() const;
    void setVehicleModelName(const std::string& name);
    void clearVehicleData();
    void setImagesDownload(const std::string& name, int value);
    void postTextFieldWithMsg(int kind, const std::string& text);
    static void printLog(const std::string& text);

    void setAnimateLevel(int) {}
    void registJPushID() {}
    void showAgreeView() {}
    void wifiInspectVehicle() {}
    void parseDate() {}
    bool isEnglish() const { return false; }
    bool isTraditionalChinese() const { return false; }
    bool isImagesDownload() const { return false; }
    int startQRCode(int kind) const { return kind; }
    std::string WXAppId(const std::string& id) const { return id; }
    std::string formatURL(const std::string& url) const { return url; }

private:
    /// A part of this: the end of a class lets the strap's link go.
    friend class TaughtClass;

    static constexpr int defaultPointUnit = 12;
    static constexpr int defaultPointMax = 66;

    void initData();
    void initModule();
    bool initConfig();
    void initManager();
    void delayOperation(float elapsedSeconds);
    void deleteWallPhotos();
    bool signOut(bool keepClass);
    /// `clearAllData` but for the strap's link and power, which a kept class goes on with.
    void clearSessionData();

    bool foregroundStatus_ = true;
    bool logoutPending_ = false;

    ModuleId selectModuleId_ = ModuleId_none;
    float contentHeight_ = 0;
    int unreadCount_ = 0;

    int addStudentId_ = 0;
    std::string addNickname_;
    std::string addAccount_;
    std::string addTargetName_;
    int addValue_ = 0;

    bool bluetoothConnected_ = false;
    std::string deviceID_;
    int devicePower_ = 0;

    int pointUnit_ = defaultPointUnit;
    int pointMax_ = defaultPointMax;
    TaughtClass taught_{*this};

    SharedNameOrder studentOrder_;
    SharedNameOrder coachOrder_;
    SharedNameOrder holderOrder_;

    std::string VINCache_;
    std::string BoxCache_;
    std::string DriveStatus_;
};

inline LogicMgr& logic() {
    return *LogicMgr::GetInstance();
}
