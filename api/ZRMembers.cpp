/*
 * Turns the calls about students, their body records and staff into requests, one method to an
 * endpoint. A method packs the action, callback, requester and loading-box flag into the braces,
 * puts the current shop ahead of the other arguments where it reads one, and leaves the rest to
 * `api::send`. The outcome arrives later through ZRData, which picks the treatment of a reply by
 * the action in the request's tag. A callback gets its reply only if the requester has stayed
 * registered since the send with no sign-out in between; otherwise it is dropped without running.
 */
#include "api/Endpoint.h"
#include "api/ZR.h"
#include "api/ZRAction.h"
#include "api/requests/bind_studentRequest.h"
#include "api/requests/get_idel_student_listRequest.h"
#include "api/requests/get_source_listRequest.h"
#include "api/requests/get_staff_infoRequest.h"
#include "api/requests/get_student_body_data_listRequest.h"
#include "api/requests/get_student_body_photo_listRequest.h"
#include "api/requests/get_student_infoRequest.h"
#include "api/requests/get_student_listRequest.h"
#include "api/requests/get_target_scoreRequest.h"
#include "api/requests/record_student_bodyRequest.h"
#include "api/requests/unbind_studentRequest.h"
#include "api/requests/update_staffRequest.h"
#include "api/requests/update_studentRequest.h"
#include "api/requests/update_student_targetRequest.h"
#include "api/requests/upload_student_body_photoRequest.h"

// Height is the one measurement taken as a number; the seven after it are strings and go on as
// given, with no parsing here. As they share a type, swapping two of them would still compile and
// record, say, the waist as the hip, so the signature and the send must keep the same order.
void ZR::record_student_body(int studentId, int height, const std::string& weight, const std::string& bfr,
                             const std::string& waist, const std::string& hip, const std::string& chest,
                             const std::string& upperArm, const std::string& thigh,
                             const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    api::send<record_student_bodyRequest>({ZRAction_record_student_body, callback, requester, show}, getShopID(),
                                          studentId, height, weight, bfr, waist, hip, chest, upperArm, thigh);
}

// The role comes before the staff number here, while `unbind_student` takes its id before the
// role.
void ZR::get_student_list(RoleType role, int staff, int studentStatus, int limit, int offset,
                          const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    api::send<get_student_listRequest>({ZRAction_get_student_list, callback, requester, show}, getShopID(), role, staff,
                                       studentStatus, limit, offset);
}

// The shop is an argument and not the current one, so a binding can name a shop other than the
// session's.
void ZR::bind_student(int shopId, const std::string& account, const std::string& code, RoleType role,
                      int sellerOrStaffRole, int coachId, const ApiCompletionCallback& callback, zr::ZRRef* requester,
                      bool show) {
    // The account moves ahead of the shop here: a call that starts with shop 5 and account "a"
    // sends "a", then 5, then the code.
    api::send<bind_studentRequest>({ZRAction_bind_student, callback, requester, show}, account, shopId, code, role,
                                   sellerOrStaffRole, coachId);
}

void ZR::get_idel_student_list(int limit, int offset, const ApiCompletionCallback& callback, zr::ZRRef* requester,
                               bool show) {
    // No shop goes with this list, unlike the other student lists here.
    api::send<get_idel_student_listRequest>({ZRAction_get_idel_student_list, callback, requester, show}, limit, offset);
}

// Takes the same arguments in the same order as `update_student_target`, so only the action and
// the request type keep the two apart; change both together.
void ZR::get_target_score(int studentId, const std::string& targetWeight, const std::string& targetBfr,
                          const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    api::send<get_target_scoreRequest>({ZRAction_get_target_score, callback, requester, show}, getShopID(), studentId,
                                       targetWeight, targetBfr);
}

void ZR::get_source_list(int limit, int offset, const ApiCompletionCallback& callback, zr::ZRRef* requester,
                         bool show) {
    api::send<get_source_listRequest>({ZRAction_get_source_list, callback, requester, show}, limit, offset);
}

// All five values after the id go out together. This method does not leave out an empty or
// unchanged one, so an edit of the nickname alone still carries the birthday, the source and the
// rest.
void ZR::update_student(int studentId, const std::string& nickname, int sex, const std::string& birthday, int sourceId,
                        const std::string& registerTime, const ApiCompletionCallback& callback, zr::ZRRef* requester,
                        bool show) {
    api::send<update_studentRequest>({ZRAction_update_student, callback, requester, show}, getShopID(), studentId,
                                     nickname, sex, birthday, sourceId, registerTime);
}

void ZR::update_student_target(int studentId, const std::string& targetWeight, const std::string& targetBfr,
                               const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    api::send<update_student_targetRequest>({ZRAction_update_student_target, callback, requester, show}, getShopID(),
                                            studentId, targetWeight, targetBfr);
}

// Both the id and the account are passed on, without a choice between them here. The six `with`
// numbers share a type, so their order alone says which part is asked for: 1, 0, 0, 0, 0, 0 sets
// `withBody` and nothing else.
void ZR::get_student_info(int studentId, const std::string& studentAccount, int withBody, int withBodyPhoto,
                          int withCourse, int withTarget, int withProduct, int withStatistic,
                          const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    api::send<get_student_infoRequest>({ZRAction_get_student_info, callback, requester, show}, getShopID(), studentId,
                                       studentAccount, withBody, withBodyPhoto, withCourse, withTarget, withProduct,
                                       withStatistic);
}

void ZR::unbind_student(int id, RoleType role, const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    api::send<unbind_studentRequest>({ZRAction_unbind_student, callback, requester, show}, getShopID(), id, role);
}

// The names and the paths travel as two separate vectors, in the caller's order; this method
// neither pairs them nor compares their lengths.
void ZR::upload_student_body_photo(int studentId, const std::vector<std::string>& fieldNames,
                                   const std::vector<std::string>& filePaths, const ApiCompletionCallback& callback,
                                   zr::ZRRef* requester, bool show) {
    api::send<upload_student_body_photoRequest>({ZRAction_upload_student_body_photo, callback, requester, show},
                                                getShopID(), studentId, fieldNames, filePaths);
}

void ZR::get_student_body_photo_list(int studentId, const std::string& photoType, int limit, int offset,
                                     const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    api::send<get_student_body_photo_listRequest>({ZRAction_get_student_body_photo_list, callback, requester, show},
                                                  getShopID(), studentId, photoType, limit, offset);
}

void ZR::get_student_body_data_list(int studentId, int limit, int offset, const ApiCompletionCallback& callback,
                                    zr::ZRRef* requester, bool show) {
    api::send<get_student_body_data_listRequest>({ZRAction_get_student_body_data_list, callback, requester, show},
                                                 getShopID(), studentId, limit, offset);
}

void ZR::get_staff_info(int staffId, const std::string& staffAccount, int withOrder, int withStudent, int withCourse,
                        const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    api::send<get_staff_infoRequest>({ZRAction_get_staff_info, callback, requester, show}, getShopID(), staffId,
                                     staffAccount, withOrder, withStudent, withCourse);
}

// ZRData has no session step for this action. If the record belongs to the signed-in user, the
// stored nickname, gender and birthday stay as they were until another reply or a setter changes
// them.
void ZR::update_staff(int staffId, const std::string& nickname, int sex, const std::string& birthday,
                      const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    api::send<update_staffRequest>({ZRAction_update_staff, callback, requester, show}, getShopID(), staffId, nickname,
                                   sex, birthday);
}
