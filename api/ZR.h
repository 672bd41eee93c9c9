#pragma once

#include <jni.h>

#include <atomic>
#include <string>
#include <vector>

#include "api/ZRDelegate.h"
#include "api/ZRTypes.h"

/// The app's one way to the server: a method for each endpoint, and the session that they share.
///
/// An endpoint method ends in the same three arguments. `callback` is kept on the main thread and runs there later,
/// with the server's code; it does not run when the transfer fails or the reply is unreadable. `requester` is the
/// screen that asks: the reply is dropped once it has called `deleteZRRef`. `show` asks for its loading box. While
/// nobody is signed in, such a method does nothing at all. Requests are about the current shop unless they take a
/// `shopId`; a `limit` of 0 asks for all rows, and a `with...` argument is 0 or 1.
class ZR {
public:
    static ZR* getInstance();

    void setJavaVM(JavaVM* vm);
    /// The delegate is not owned. Without one no reply is delivered.
    void setZRDelegate(ZRDelegate* delegate) { delegate_ = delegate; }
    ZRDelegate* getZRDelegate() const { return delegate_; }
    /// Loads the saved session and forgets all requesters. The argument is not used.
    void initSDK(const char* = nullptr);
    /// Has no effect: requests carry no language.
    void setLanguage(const char*) {}
    /// There is no endpoint for notices: this sends nothing and never calls back.
    void getUnreadNoticeCount(NoticeType, const ApiCompletionCallback&, zr::ZRRef*, bool) {}

    // Session and requesters.

    bool isLogin() const;
    /// The gate of the endpoint methods.
    bool verification() const { return isLogin(); }
    /// Registers the requester and, with `show`, has the delegate show its loading box.
    void startSendRequest(ZRAction action, bool show, zr::ZRRef* requester);
    /// Drops the replies still on their way to a requester, which must call this before it is destroyed.
    void deleteZRRef(zr::ZRRef* requester);
    void deleteAllZRRef();
    /// Ends the session on this device. The account is kept for the sign-in form.
    void onLogout();

    int getUserID() const;
    /// The phone number that the user signs in with.
    std::string getAccountID() const;
    int getShopID() const;
    /// Returns whether the current shop changed.
    bool setShopID(int shopId);
    std::string getShopName() const;
    void setShopName(const std::string& name);
    std::string getShopShortName() const;
    void setShopShortName(const std::string& name);
    std::string getCoachSubject() const;
    void setCoachSubject(const std::string& subject);
    /// Makes a shop the current one: its id, names and coach subject are stored together.
    void setCurrentShop(int shopId, const std::string& name, const std::string& shortName, const std::string& subject);
    /// 1 is male, 2 female.
    int getGender() const;
    int getAge() const;
    std::string getBirthday() const;
    std::string getNickname() const;
    std::string getAvatar() const;

    // Settings of the HTTP client. Time-outs are in seconds.

    void enableCookies(const char* path);
    std::string getCookieFilename() const;
    void setSSLVerification(const std::string& caFile);
    std::string getSSLVerification() const;
    void setTimeoutForConnect(int seconds);
    int getTimeoutForConnect() const;
    void setTimeoutForRead(int seconds);
    int getTimeoutForRead() const;

    // Account. The first four need no signed-in user.

    /// Has an SMS code sent to the phone number `account`.
    void student_bind_code(const std::string& account, SMSType type, const ApiCompletionCallback& callback,
                           zr::ZRRef* requester, bool show);
    /// Registers and signs in. The callback gets no data.
    void onRegist(const std::string& account, const std::string& password, const std::string& verifyCode,
                  const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    void reset_password(const std::string& account, const std::string& password, const std::string& code,
                        const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    /// The session is stored before the callback runs, which gets no data.
    void login(const std::string& account, const std::string& password, const ApiCompletionCallback& callback,
               zr::ZRRef* requester, bool show);
    void getUserInfo(const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    void saveUserInfo(const std::string& nickname, int sex, const std::string& birthday, const std::string& city,
                      const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    void update_password(const std::string& oldPassword, const std::string& password,
                         const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    /// Refreshes the session's profile. The callback gets no data.
    void get_user_info(const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    /// Only tells the server; `onLogout` ends the session here.
    void logout();
    /// `path` names a local picture file.
    void upload_avator(const std::string& path, const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    void get_stat_info(int withStudent, int withCourse, int withOrder, const ApiCompletionCallback& callback,
                       zr::ZRRef* requester, bool show);
    void get_change_account_code(const std::string& newAccount, const std::string& password,
                                 const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    void change_account(const std::string& newAccount, const std::string& code, const ApiCompletionCallback& callback,
                        zr::ZRRef* requester, bool show);
    /// An empty text or 0 leaves that field unchanged. On success the session takes over what was sent.
    void update_user(const std::string& nickname, int sex, const std::string& birthday,
                     const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    void get_open_gate_code(const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    /// Posts to the second service and returns the posted text (empty when signed out). The reply is not read, and the
    /// last three arguments are not used.
    std::string get_wxmp_authorizer_url(int shopId, const ApiCompletionCallback& callback, zr::ZRRef* requester,
                                        bool show);

    // Members and staff.

    /// Measurements are decimal texts, "0.0" when not taken; `bfr` is the body-fat rate.
    void record_student_body(int studentId, int height, const std::string& weight, const std::string& bfr,
                             const std::string& waist, const std::string& hip, const std::string& chest,
                             const std::string& upperArm, const std::string& thigh,
                             const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    /// `staff` is the staff role for RoleType_staff, the coach's id for RoleType_coachStudent, and otherwise not sent.
    void get_student_list(RoleType role, int staff, int studentStatus, int limit, int offset,
                          const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    /// `sellerOrStaffRole` is the staff role for RoleType_staff and otherwise the seller's id; `coachId` is sent only
    /// for RoleType_coachStudent.
    void bind_student(int shopId, const std::string& account, const std::string& code, RoleType role,
                      int sellerOrStaffRole, int coachId, const ApiCompletionCallback& callback, zr::ZRRef* requester,
                      bool show);
    void get_idel_student_list(int limit, int offset, const ApiCompletionCallback& callback, zr::ZRRef* requester,
                               bool show);
    void get_target_score(int studentId, const std::string& targetWeight, const std::string& targetBfr,
                          const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    void get_source_list(int limit, int offset, const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    /// An empty text or 0 leaves that field unchanged.
    void update_student(int studentId, const std::string& nickname, int sex, const std::string& birthday, int sourceId,
                        const std::string& registerTime, const ApiCompletionCallback& callback, zr::ZRRef* requester,
                        bool show);
    void update_student_target(int studentId, const std::string& targetWeight, const std::string& targetBfr,
                               const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    /// With `studentId` 0 the member is looked up by `studentAccount`.
    void get_student_info(int studentId, const std::string& studentAccount, int withBody, int withBodyPhoto,
                          int withCourse, int withTarget, int withProduct, int withStatistic,
                          const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    void unbind_student(int id, RoleType role, const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    /// `filePaths[i]` is the local picture for `fieldNames[i]` ("front", "side", "back"); empty for a photo not taken.
    void upload_student_body_photo(int studentId, const std::vector<std::string>& fieldNames,
                                   const std::vector<std::string>& filePaths, const ApiCompletionCallback& callback,
                                   zr::ZRRef* requester, bool show);
    void get_student_body_photo_list(int studentId, const std::string& photoType, int limit, int offset,
                                     const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    void get_student_body_data_list(int studentId, int limit, int offset, const ApiCompletionCallback& callback,
                                    zr::ZRRef* requester, bool show);
    /// With `staffId` 0 the person is looked up by `staffAccount`.
    void get_staff_info(int staffId, const std::string& staffAccount, int withOrder, int withStudent, int withCourse,
                        const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    void update_staff(int staffId, const std::string& nickname, int sex, const std::string& birthday,
                      const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);

    // Courses and live classes. `courseStatus`: 0 all, 2 finished, 3 booked, 4 prepared. `timeType`: 0 any time, 1 day,
    // 2 week, 3 month; `timeValue` counts such periods from the present one.

    /// `studentId` is not sent: the report covers all students of the course.
    void get_course_report(int studentId, int courseId, const ApiCompletionCallback& callback, zr::ZRRef* requester,
                           bool show);
    /// `studentProductIds[i]` is the package that `studentIds[i]` attends with. Times are "%Y-%m-%d %H:%M:%S". A
    /// movement row is training id, movement id, value, repetition, weight.
    void add_course(const std::vector<int>& studentIds, const std::vector<int>& studentProductIds,
                    const std::string& beginTime, const std::string& endTime, const TextRows& movementRows,
                    const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    /// `coachId` 0 is the signed-in coach.
    void get_course_list(int coachId, int courseStatus, int timeFilter, int withMovement, int withStudent,
                         int withAnalyze, int limit, int offset, const ApiCompletionCallback& callback,
                         zr::ZRRef* requester, bool show, int timeType, int timeValue);
    void get_course_info(int courseId, int withMovement, int withStudent, int withAnalyze,
                         const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    /// A completion row is course movement id, value, repetition, weight; every student gets all rows.
    void finish_course(const std::vector<int>& studentIds, int courseId, const TextRows& completionRows,
                       const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    void del_course(int courseId, const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    void get_course_list_by_time(int coachId, int courseStatus, int timeType, int timeValue, int withMovement,
                                 int withStudent, int withAnalyze, int limit, int offset,
                                 const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    /// `deviceId` is the heart-rate device's name.
    void get_device_config(const std::string& deviceId, const ApiCompletionCallback& callback, zr::ZRRef* requester,
                           bool show);
    /// `dataType` is the phase of the class (1 or 2), `interval` the milliseconds per sample, `hrData` the samples as
    /// in "72_75_80"; the times are seconds since 1970.
    void upload_course_hr(int studentId, int courseId, const std::string& deviceId, int dataType, int interval,
                          const std::string& hrData, int beginTime, int endTime, const ApiCompletionCallback& callback,
                          zr::ZRRef* requester, bool show);
    void get_student_course_list(int studentId, int coachId, int courseStatus, int withMovement, int withAnalyze,
                                 int limit, int offset, const ApiCompletionCallback& callback, zr::ZRRef* requester,
                                 bool show);
    /// The lists and times are those of `add_course`.
    void update_course(const std::vector<int>& studentIds, const std::vector<int>& studentProductIds, int courseId,
                       const std::string& beginTime, const std::string& endTime, const TextRows& movementRows,
                       const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    void get_course_list_by_product(int courseStatus, int studentId, int studentProductId, int withMovement,
                                    int withAnalyze, int limit, int offset, const ApiCompletionCallback& callback,
                                    zr::ZRRef* requester, bool show);
    void start_course(int courseId, const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    void get_coach_course_list(int coachId, int courseStatus, int withMovement, int withStudent, int withAnalyze,
                               int limit, int offset, const ApiCompletionCallback& callback, zr::ZRRef* requester,
                               bool show);

    // Training catalogue.

    void get_all_movement_list(const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    void get_training(int id, const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    void get_training_list(const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    void get_sport(int id, const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    void get_sport_list(int trainingId, const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    void get_equipment(int id, const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    void get_equipment_list(int trainingId, int sportId, const ApiCompletionCallback& callback, zr::ZRRef* requester,
                            bool show);
    void get_movement(int id, const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    /// An id of 0 does not filter.
    void get_movement_list(int trainingId, int sportId, int equipmentId, const ApiCompletionCallback& callback,
                           zr::ZRRef* requester, bool show);
    void get_sport_level_list(const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    /// The intervals are the steps of value and weight. The callback gets no data.
    void add_movement(int trainingId, const std::string& movementName, const std::string& unit, int defaultValue,
                      int max, int interval, const std::string& weightUnit, float defaultWeight, float maxWeight,
                      float weightInterval, const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);

    // Products (a shop's course packages), members' packages and orders.

    void get_coach_product_list(int studentId, int productTypeId, int status, int limit, int offset,
                                const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    /// `saleStatus` -1 does not filter.
    void get_shop_product_list(int targetId, int productTypeId, int courseTypeId, int saleStatus, int limit, int offset,
                               const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    void get_payment_type_list(int limit, int offset, const ApiCompletionCallback& callback, zr::ZRRef* requester,
                               bool show);
    /// Sells a package. `paidCourse` and `freeCourse` count lessons; `coachId` 0 assigns no coach.
    void add_student_product(int studentId, int productId, int paidCourse, int freeCourse, int totalPrice,
                             int paymentTypeId, int sellerId, int coachId, const std::string& expiryDate,
                             const std::string& purchaseDate, const std::vector<int>& targetTypeIds,
                             const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    /// `courseTypeMask` is a text of digits that picks course types, such as "10111".
    void get_student_product_list(int coachId, int studentId, const std::string& courseTypeMask, int courseTypeId,
                                  int status, int limit, int offset, const ApiCompletionCallback& callback,
                                  zr::ZRRef* requester, bool show);
    /// A filter of 0 matches every order.
    void get_student_order_list(int studentProductId, int studentId, int coachId, int sellerId, int productId,
                                int courseTypeId, int paymentTypeId, int status, int timeType, int timeValue, int limit,
                                int offset, const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    void update_student_order(int studentOrderId, int paidCourse, int freeCourse, int totalPrice, int paymentTypeId,
                              int sellerId, const std::string& expiryDate, const std::string& purchaseDate,
                              const std::vector<int>& targetTypeIds, const ApiCompletionCallback& callback,
                              zr::ZRRef* requester, bool show);
    void get_product_list(int saleStatus, int courseTypeId, int limit, int offset,
                          const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    void get_product_type_list(int limit, int offset, const ApiCompletionCallback& callback, zr::ZRRef* requester,
                               bool show);
    void get_course_type_list(int limit, int offset, const ApiCompletionCallback& callback, zr::ZRRef* requester,
                              bool show);
    void add_product(const std::string& productName, int courseTypeId, int lowUnitPrice, int highUnitPrice,
                     int needDevice, const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    void del_product(int productId, const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    /// An empty name or a price of -1 stays unchanged.
    void update_product(int productId, const std::string& productName, int lowUnitPrice, int highUnitPrice,
                        int needDevice, const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    void get_product_info(int productId, int withStatistic, const ApiCompletionCallback& callback, zr::ZRRef* requester,
                          bool show);
    /// `saleStatus`: 1 on sale, 2 off sale.
    void dispose_product(int productId, int saleStatus, const ApiCompletionCallback& callback, zr::ZRRef* requester,
                         bool show);
    void transfer_product(int toCoachId, const std::vector<int>& studentProductIds,
                          const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    void get_target_type_list(int limit, int offset, const ApiCompletionCallback& callback, zr::ZRRef* requester,
                              bool show);
    void confirm_student_order(int studentOrderId, const ApiCompletionCallback& callback, zr::ZRRef* requester,
                               bool show);

    // Shops and reports. `staffId` 0 is the whole shop. `dateType` is "day", "week" or "month"; `dateValue` counts such
    // periods from the present one.

    /// `withManager` -1 leaves the choice to the server. The only call that also calls back when the transfer fails,
    /// with ZRError_shopListNetworkFailure.
    void get_shop_list(int withManager, int limit, int offset, const ApiCompletionCallback& callback,
                       zr::ZRRef* requester, bool show);
    void get_shop_staff_list(int limit, int offset, const ApiCompletionCallback& callback, zr::ZRRef* requester,
                             bool show);
    void add_shop(const std::string& shopName, const std::string& shopShortName, const std::string& shopPhone,
                  const std::string& province, const std::string& city, const std::string& district,
                  const std::string& town, const std::string& address, const ApiCompletionCallback& callback,
                  zr::ZRRef* requester, bool show);
    void get_monthly_income_stat(int staffId, int limit, int offset, const ApiCompletionCallback& callback,
                                 zr::ZRRef* requester, bool show);
    void get_monthly_course_stat(int staffId, int limit, int offset, const ApiCompletionCallback& callback,
                                 zr::ZRRef* requester, bool show);
    void get_shop_income_index(const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    void get_shop_product_income_by_date(int staffId, const std::string& dateType, int dateValue,
                                         const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    void get_shop_staff_income_by_date(const std::string& dateType, int dateValue,
                                       const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    void get_shop_course_index(const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    void get_shop_staff_course_by_date(const std::string& dateType, int dateValue,
                                       const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    void get_shop_product_course_by_date(int staffId, const std::string& dateType, int dateValue,
                                         const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    /// An empty text leaves that field unchanged.
    void update_shop(int shopId, const std::string& shopName, const std::string& shopShortName,
                     const std::string& shopPhone, const std::string& province, const std::string& city,
                     const std::string& district, const std::string& town, const std::string& address,
                     const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);
    void add_shop_manager(int shopId, int staffId, const ApiCompletionCallback& callback, zr::ZRRef* requester,
                          bool show);
    void del_shop_manager(int shopId, int staffId, const ApiCompletionCallback& callback, zr::ZRRef* requester,
                          bool show);
    void get_shop_order_income_by_date(int staffId, const std::string& dateType, int dateValue,
                                       const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show);

private:
    ZR() = default;

    std::atomic<ZRDelegate*> delegate_ = nullptr;
};
