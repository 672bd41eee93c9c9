/*
 * Turns ZR's calls about courses, their reports and their devices into requests. Every method
 * reads getShopID() itself and passes it as the request's first value, so callers never name the
 * shop and a call concerns the shop current at that moment. The remaining values follow the braced
 * group of action, callback, requester and show flag. Most are plain ints told apart only by
 * position, and the order differs between similar calls, so compare the signatures before changing
 * one.
 */
#include "api/Endpoint.h"
#include "api/ZR.h"
#include "api/ZRAction.h"
#include "api/requests/add_courseRequest.h"
#include "api/requests/del_courseRequest.h"
#include "api/requests/finish_courseRequest.h"
#include "api/requests/get_coach_course_listRequest.h"
#include "api/requests/get_course_infoRequest.h"
#include "api/requests/get_course_listRequest.h"
#include "api/requests/get_course_list_by_productRequest.h"
#include "api/requests/get_course_list_by_timeRequest.h"
#include "api/requests/get_course_reportRequest.h"
#include "api/requests/get_device_configRequest.h"
#include "api/requests/get_student_course_listRequest.h"
#include "api/requests/start_courseRequest.h"
#include "api/requests/update_courseRequest.h"
#include "api/requests/upload_course_hrRequest.h"

// The student comes before the course, as in upload_course_hr; swapped ids would compile and ask
// for another report.
void ZR::get_course_report(int studentId, int courseId, const ApiCompletionCallback& callback, zr::ZRRef* requester,
                           bool show) {
    api::send<get_course_reportRequest>({ZRAction_get_course_report, callback, requester, show}, getShopID(), studentId,
                                        courseId);
}

// Both id lists go on as given, whatever their lengths, and so do the rows. The times are text
// here, unlike the int times of upload_course_hr.
void ZR::add_course(const std::vector<int>& studentIds, const std::vector<int>& studentProductIds,
                    const std::string& beginTime, const std::string& endTime, const TextRows& movementRows,
                    const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    api::send<add_courseRequest>({ZRAction_add_course, callback, requester, show}, getShopID(), studentIds,
                                 studentProductIds, beginTime, endTime, movementRows);
}

void ZR::get_course_list(int coachId, int courseStatus, int timeFilter, int withMovement, int withStudent,
                         int withAnalyze, int limit, int offset, const ApiCompletionCallback& callback,
                         zr::ZRRef* requester, bool show, int timeType, int timeValue) {
    // timeType and timeValue stand last in the parameter list, behind the show flag, but are
    // passed right after offset. So get_course_list(7, 1, 0, 1, 1, 0, 20, 40, callback, requester,
    // true, 2, 3) hands over the shop and then 7, 1, 0, 1, 1, 0, 20, 40, 2, 3.
    api::send<get_course_listRequest>({ZRAction_get_course_list, callback, requester, show}, getShopID(), coachId,
                                      courseStatus, timeFilter, withMovement, withStudent, withAnalyze, limit, offset,
                                      timeType, timeValue);
}

void ZR::get_course_info(int courseId, int withMovement, int withStudent, int withAnalyze,
                         const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    api::send<get_course_infoRequest>({ZRAction_get_course_info, callback, requester, show}, getShopID(), courseId,
                                      withMovement, withStudent, withAnalyze);
}

// The list of students comes before the course, the same relative order as in update_course.
void ZR::finish_course(const std::vector<int>& studentIds, int courseId, const TextRows& completionRows,
                       const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    api::send<finish_courseRequest>({ZRAction_finish_course, callback, requester, show}, getShopID(), studentIds,
                                    courseId, completionRows);
}

void ZR::del_course(int courseId, const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    api::send<del_courseRequest>({ZRAction_del_course, callback, requester, show}, getShopID(), courseId);
}

// Here timeType and timeValue follow the status directly, and there is no timeFilter. Arguments
// copied from a get_course_list call would still compile in part, with the time values landing in
// the flags. As in the other list calls, limit comes before offset.
void ZR::get_course_list_by_time(int coachId, int courseStatus, int timeType, int timeValue, int withMovement,
                                 int withStudent, int withAnalyze, int limit, int offset,
                                 const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    api::send<get_course_list_by_timeRequest>({ZRAction_get_course_list_by_time, callback, requester, show},
                                              getShopID(), coachId, courseStatus, timeType, timeValue, withMovement,
                                              withStudent, withAnalyze, limit, offset);
}

void ZR::get_device_config(const std::string& deviceId, const ApiCompletionCallback& callback, zr::ZRRef* requester,
                           bool show) {
    api::send<get_device_configRequest>({ZRAction_get_device_config, callback, requester, show}, getShopID(), deviceId);
}

// The student, the course and the device all identify the upload. hrData is passed on as ready
// text; it is neither parsed nor measured against the interval or the two times.
void ZR::upload_course_hr(int studentId, int courseId, const std::string& deviceId, int dataType, int interval,
                          const std::string& hrData, int beginTime, int endTime, const ApiCompletionCallback& callback,
                          zr::ZRRef* requester, bool show) {
    api::send<upload_course_hrRequest>({ZRAction_upload_course_hr, callback, requester, show}, getShopID(), studentId,
                                       courseId, deviceId, dataType, interval, hrData, beginTime, endTime);
}

// The student leads and the coach is a second filter. There is no withStudent flag, so withAnalyze
// directly follows withMovement.
void ZR::get_student_course_list(int studentId, int coachId, int courseStatus, int withMovement, int withAnalyze,
                                 int limit, int offset, const ApiCompletionCallback& callback, zr::ZRRef* requester,
                                 bool show) {
    api::send<get_student_course_listRequest>({ZRAction_get_student_course_list, callback, requester, show},
                                              getShopID(), studentId, coachId, courseStatus, withMovement, withAnalyze,
                                              limit, offset);
}

// Takes what add_course takes, with the course's id between the id lists and the times. The full
// lists and rows are handed over; no difference from the earlier course is worked out here.
void ZR::update_course(const std::vector<int>& studentIds, const std::vector<int>& studentProductIds, int courseId,
                       const std::string& beginTime, const std::string& endTime, const TextRows& movementRows,
                       const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    api::send<update_courseRequest>({ZRAction_update_course, callback, requester, show}, getShopID(), studentIds,
                                    studentProductIds, courseId, beginTime, endTime, movementRows);
}

// The status comes first here, before the student, while get_student_course_list has it third.
// With status 1, student 8 and product 30 the call begins 1, 8, 30.
void ZR::get_course_list_by_product(int courseStatus, int studentId, int studentProductId, int withMovement,
                                    int withAnalyze, int limit, int offset, const ApiCompletionCallback& callback,
                                    zr::ZRRef* requester, bool show) {
    api::send<get_course_list_by_productRequest>({ZRAction_get_course_list_by_product, callback, requester, show},
                                                 getShopID(), courseStatus, studentId, studentProductId, withMovement,
                                                 withAnalyze, limit, offset);
}

void ZR::start_course(int courseId, const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    api::send<start_courseRequest>({ZRAction_start_course, callback, requester, show}, getShopID(), courseId);
}

// The coach's counterpart of get_student_course_list: it has no student filter, but does have the
// withStudent flag.
void ZR::get_coach_course_list(int coachId, int courseStatus, int withMovement, int withStudent, int withAnalyze,
                               int limit, int offset, const ApiCompletionCallback& callback, zr::ZRRef* requester,
                               bool show) {
    api::send<get_coach_course_listRequest>({ZRAction_get_coach_course_list, callback, requester, show}, getShopID(),
                                            coachId, courseStatus, withMovement, withStudent, withAnalyze, limit,
                                            offset);
}
