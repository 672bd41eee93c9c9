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
#include "app/UploadJournal.h"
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
    /// The students of the class that is being started or run.
    std::vector<StudentItem> classStudents;
    /// The heart rates since the last upload.
    std::vector<int> heartRateBuffer;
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

    // ---- The live class (LogicMgrLiveClass.cpp)

    /// Whether there is a course and one of its phases has begun.
    bool isClassRunning() const;
    /// The shop of the running class when its coach is signed in, which the session must be in; else 0.
    int getClassShop() const;
    /// Ends the running class on this device as its coach's sign-out does, and lets the strap go as the class's own
    /// end does.
    void leaveClass();
    /// Starts the class clock, which ticks every second.
    void startCountdown();
    /// Stops it and sets it back to 0.
    void stopCountdown();
    void updateTime(float elapsedSeconds = 1);
    void setHeartRate(int bpm);
    /// Makes the buffered heart rates a batch and empties the buffer. The batch is kept for the session that it was
    /// taken in until the server confirms it, or refuses it for good (`UploadJournal`). While the class lacks its one
    /// member or its device, as after a restart, the batch waits in the store until it has them; a class of several
    /// members sends none.
    void uploadData();
    using Upload = HeartRateUpload;
    /// Reads the unsent batches from the store again, as a start of the app does.
    void reloadUploads();
    /// Adds the time spent in the background to a running class.
    void setAppForegroundState(bool foreground);
    /// Reopens a class that was running when the process ended.
    void restartClassing();

    /// The chart of the latest heart rates, oldest first: at most `getPointMax` points, `getPointUnit` apart.
    std::vector<engine::Vec2>& getHPointArray() { return hPointArray_; }
    void setHPointArray(std::vector<engine::Vec2> points) { hPointArray_ = std::move(points); }
    int getPointUnit() const { return pointUnit_; }
    void setPointUnit(int unit) { pointUnit_ = unit; }
    int getPointMax() const { return pointMax_; }
    void setPointMax(int count) { pointMax_ = count; }
    /// The time stamp of the first buffered heart rate.
    int getBeginTime() const { return beginTime_; }
    void setBeginTime(int stamp) { beginTime_ = stamp; }

    // What follows is written through to the key/value store, so that a class survives a restart.

    int getCourseID() const;
    void setCourseID(int id);
    std::string getCorseTitle() const;
    void setCorseTitle(const std::string& title);
    /// A `RunningType`.
    int getRunningType() const;
    void setRunningType(int type);
    /// An `ActionType`.
    int getActionType() const;
    void setActionType(int type);
    /// The seconds of the class, and of its current phase.
    int getAllTime() const;
    void setAllTime(int seconds);
    int getWaveTime() const;
    void setWaveTime(int seconds);
    /// The moment up to which those two have counted; now, when none is stored.
    int getAllTimeStamp() const;
    void setAllTimeStamp(int stamp);
    int getdraw_max_height() const;
    void setdraw_max_height(int height);
    /// The target zone, which places the chart's band.
    int getexcellent_hr_upper_limit() const;
    void setexcellent_hr_upper_limit(int bpm);
    int getexcellent_hr_low_limit() const;
    void setexcellent_hr_low_limit(int bpm);
    /// At and beyond these the phone vibrates.
    int getdangerous_hr_upper_limit() const;
    void setdangerous_hr_upper_limit(int bpm);
    int getdangerous_hr_low_limit() const;
    void setdangerous_hr_low_limit(int bpm);
    /// A `NeedDevice`.
    int getneed_device() const;
    void setneed_device(int need);
    /// Heart rates per upload.
    int getUpload_number() const;
    void setUpload_number(int count);
    float getBurned_calorie() const;
    void setBurned_calorie(float calories);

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
    static constexpr int defaultPointUnit = 12;
    static constexpr int defaultPointMax = 66;

    void initData();
    void initModule();
    bool initConfig();
    void initManager();
    void delayOperation(float elapsedSeconds);
    void deleteWallPhotos();
    bool signOut(bool keepClass);
    /// `clearAllData` but for what the class keeps in memory.
    void clearSessionData();

    void resetLiveClass();
    /// Resets the class, and the rates not sent yet become a batch of the class's session.
    void endClassHere();
    /// Keeps the running class for the coach whose session the server ended, until the next sign-in.
    void keepClassFor(int coach);
    /// At a sign-in: the kept class goes on for its own coach and ends for another.
    void claimKeptClass();
    void advanceClock(int seconds, int now);
    /// Stamps the date and the boot clock of now, from which the time away is counted.
    void stampClock(int now);
    void addTimeAway();
    void watchForStall();
    void addChartPoint(int bpm);

    /// Heart rates of one phase, from the date of the first, and the whole seconds from the first to the last.
    struct HeartRateBatch {
        std::vector<int> samples;
        int begin = 0;
        int seconds = 0;
        int phase = ActionType_none;
        /// The member whom the rates were taken for, and the device that they came from; 0 and empty where that is
        /// not known, and the class's go once it has them.
        int student = 0;
        std::string device;
    };
    Upload uploadOf(const HeartRateBatch& batch) const;
    /// The uploads that the server has not confirmed, oldest first, as the store keeps them.
    UploadJournal& uploadJournal();
    void keepUploads();
    /// The batches that wait for the class's member or device, oldest first, as the store keeps them. None of them
    /// has been sent.
    UploadJournal& waitingBatches();
    void keepWaitingBatches();
    /// Where a batch goes: into the journal once it has its member and its device, to `waiting` while it lacks one,
    /// nowhere when it has no member and the class has several. True when it went into the journal.
    bool placeBatch(Upload upload, UploadOwner owner, UploadJournal& waiting);
    /// Makes the rates a batch of the class's session and places it, both keys written.
    void fileBatch(const HeartRateBatch& batch);
    /// Gives the waiting batches what the class has now, and moves those that are complete into the journal; true when
    /// any moved.
    bool moveWaitingBatches();
    /// At the end of the class: what still waits can never learn its member.
    void giveUpWaitingBatches();
    /// The user and the shop signed in; unknown while nobody is.
    UploadOwner sessionOwner() const;
    /// The session that the class started in, which all its batches belong to, also those taken while nobody is
    /// signed in or after a sign-in of another.
    UploadOwner classOwner() const;
    /// Sends the oldest upload of the session that may go, unless one is on its way; the next follows its end.
    void sendNextUpload();
    /// `code` is the server's, or none when no reply came.
    void uploadEnded(std::uint64_t id, std::optional<ZRError> code, const std::string& msg);
    void retryUploads(float elapsedSeconds);
    /// The buffer is kept in the store too, so that a kill loses none of it.
    void keepSamples();
    void forgetSamples();
    void restoreSamples();
    /// The whole seconds since the first sample in the buffer, on the boot clock.
    int bufferSeconds() const;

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

    std::vector<engine::Vec2> hPointArray_;
    int pointUnit_ = defaultPointUnit;
    int pointMax_ = defaultPointMax;
    int beginTime_ = 0;
    /// The boot clock at the first sample in the buffer.
    double beginSeconds_ = 0;
    std::optional<UploadJournal> uploadJournal_;
    std::optional<UploadJournal> waitingBatches_;
    bool uploading_ = false;
    bool backgroundSaved_ = false;
    /// The kept class's coach is signed in again, and its clock has run on meanwhile: the screen is only shown again.
    bool keptClassGoesOn_ = false;
    /// The heart rates taken since the clock started, and as many as at the tick before.
    std::size_t samplesTaken_ = 0;
    std::size_t lastSampleCount_ = 0;
    int stallTicks_ = 0;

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
