/*
 * Turns the calls about products, the products and orders of students, and the lists of types into
 * requests. The methods hold no state and check no values: they hand the reply's context and the
 * arguments to `api::send`, with the current shop first in the calls that concern one shop. The
 * action in the braces and the request type are chosen separately, and nothing in this file ties
 * them together, so a copied method needs both changed. ZRData later passes a reply's data to the
 * callback only if its code means success and the action's number lies from 2 to 127.
 */
#include "api/Endpoint.h"
#include "api/ZR.h"
#include "api/ZRAction.h"
#include "api/requests/add_productRequest.h"
#include "api/requests/add_student_productRequest.h"
#include "api/requests/confirm_student_orderRequest.h"
#include "api/requests/del_productRequest.h"
#include "api/requests/dispose_productRequest.h"
#include "api/requests/get_coach_product_listRequest.h"
#include "api/requests/get_course_type_listRequest.h"
#include "api/requests/get_payment_type_listRequest.h"
#include "api/requests/get_product_infoRequest.h"
#include "api/requests/get_product_listRequest.h"
#include "api/requests/get_product_type_listRequest.h"
#include "api/requests/get_shop_product_listRequest.h"
#include "api/requests/get_student_order_listRequest.h"
#include "api/requests/get_student_product_listRequest.h"
#include "api/requests/get_target_type_listRequest.h"
#include "api/requests/transfer_productRequest.h"
#include "api/requests/update_productRequest.h"
#include "api/requests/update_student_orderRequest.h"

// Despite the name, no coach is among the arguments: the list is narrowed by shop, student,
// product type and status.
void ZR::get_coach_product_list(int studentId, int productTypeId, int status, int limit, int offset,
                                const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    // The shop is read while the arguments are built, so a change of shop after this call does not
    // alter the request.
    api::send<get_coach_product_listRequest>({ZRAction_get_coach_product_list, callback, requester, show}, getShopID(),
                                             studentId, productTypeId, status, limit, offset);
}

// The sale status follows the course type here, but precedes it in `get_product_list`. Both are
// plain numbers, so arguments copied from one call to the other compile and filter by the wrong
// values.
void ZR::get_shop_product_list(int targetId, int productTypeId, int courseTypeId, int saleStatus, int limit, int offset,
                               const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    api::send<get_shop_product_listRequest>({ZRAction_get_shop_product_list, callback, requester, show}, getShopID(),
                                            targetId, productTypeId, courseTypeId, saleStatus, limit, offset);
}

// Like the lists of product, course and target types below, this one passes no shop, only the
// page.
void ZR::get_payment_type_list(int limit, int offset, const ApiCompletionCallback& callback, zr::ZRRef* requester,
                               bool show) {
    api::send<get_payment_type_listRequest>({ZRAction_get_payment_type_list, callback, requester, show}, limit, offset);
}

// Eight numbers stand in a row before the dates, and the compiler cannot tell a seller from a
// coach or a paid course from a free one. The expiry date comes before the purchase date, against
// the order in time.
void ZR::add_student_product(int studentId, int productId, int paidCourse, int freeCourse, int totalPrice,
                             int paymentTypeId, int sellerId, int coachId, const std::string& expiryDate,
                             const std::string& purchaseDate, const std::vector<int>& targetTypeIds,
                             const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    api::send<add_student_productRequest>({ZRAction_add_student_product, callback, requester, show}, getShopID(),
                                          studentId, productId, paidCourse, freeCourse, totalPrice, paymentTypeId,
                                          sellerId, coachId, expiryDate, purchaseDate, targetTypeIds);
}

// The coach comes before the student here, whereas `get_student_order_list` takes the student
// first. The course type is given twice, as a mask in a string and as a single id; both go on, and
// neither replaces the other in this method.
void ZR::get_student_product_list(int coachId, int studentId, const std::string& courseTypeMask, int courseTypeId,
                                  int status, int limit, int offset, const ApiCompletionCallback& callback,
                                  zr::ZRRef* requester, bool show) {
    api::send<get_student_product_listRequest>({ZRAction_get_student_product_list, callback, requester, show},
                                               getShopID(), coachId, studentId, courseTypeMask, courseTypeId, status,
                                               limit, offset);
}

// The student product and the product are different arguments, the first and the fifth. All twelve
// filters and page values are numbers, so check a new call against this list name by name.
void ZR::get_student_order_list(int studentProductId, int studentId, int coachId, int sellerId, int productId,
                                int courseTypeId, int paymentTypeId, int status, int timeType, int timeValue, int limit,
                                int offset, const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    api::send<get_student_order_listRequest>({ZRAction_get_student_order_list, callback, requester, show}, getShopID(),
                                             studentProductId, studentId, coachId, sellerId, productId, courseTypeId,
                                             paymentTypeId, status, timeType, timeValue, limit, offset);
}

// An order is addressed by its own id, so the student, product and coach that
// `add_student_product` takes have no place here. The values that can be edited keep the order
// they have there, without the coach between the seller and the dates.
void ZR::update_student_order(int studentOrderId, int paidCourse, int freeCourse, int totalPrice, int paymentTypeId,
                              int sellerId, const std::string& expiryDate, const std::string& purchaseDate,
                              const std::vector<int>& targetTypeIds, const ApiCompletionCallback& callback,
                              zr::ZRRef* requester, bool show) {
    api::send<update_student_orderRequest>({ZRAction_update_student_order, callback, requester, show}, getShopID(),
                                           studentOrderId, paidCourse, freeCourse, totalPrice, paymentTypeId, sellerId,
                                           expiryDate, purchaseDate, targetTypeIds);
}

void ZR::get_product_list(int saleStatus, int courseTypeId, int limit, int offset,
                          const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    api::send<get_product_listRequest>({ZRAction_get_product_list, callback, requester, show}, getShopID(), saleStatus,
                                       courseTypeId, limit, offset);
}

// Lists the types whose ids serve as `productTypeId` in the product lists above.
void ZR::get_product_type_list(int limit, int offset, const ApiCompletionCallback& callback, zr::ZRRef* requester,
                               bool show) {
    api::send<get_product_type_listRequest>({ZRAction_get_product_type_list, callback, requester, show}, limit, offset);
}

void ZR::get_course_type_list(int limit, int offset, const ApiCompletionCallback& callback, zr::ZRRef* requester,
                              bool show) {
    api::send<get_course_type_listRequest>({ZRAction_get_course_type_list, callback, requester, show}, limit, offset);
}

// The course type is given only here: `update_product` has no argument for it. The lower price
// comes before the higher one, and this method does not compare them.
void ZR::add_product(const std::string& productName, int courseTypeId, int lowUnitPrice, int highUnitPrice,
                     int needDevice, const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    api::send<add_productRequest>({ZRAction_add_product, callback, requester, show}, getShopID(), productName,
                                  courseTypeId, lowUnitPrice, highUnitPrice, needDevice);
}

// Names the product alone, where `dispose_product` also takes the sale status to send.
void ZR::del_product(int productId, const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    api::send<del_productRequest>({ZRAction_del_product, callback, requester, show}, getShopID(), productId);
}

// The name, both prices and the device number go out together, so a change to one of them still
// carries the others.
void ZR::update_product(int productId, const std::string& productName, int lowUnitPrice, int highUnitPrice,
                        int needDevice, const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    api::send<update_productRequest>({ZRAction_update_product, callback, requester, show}, getShopID(), productId,
                                     productName, lowUnitPrice, highUnitPrice, needDevice);
}

void ZR::get_product_info(int productId, int withStatistic, const ApiCompletionCallback& callback, zr::ZRRef* requester,
                          bool show) {
    api::send<get_product_infoRequest>({ZRAction_get_product_info, callback, requester, show}, getShopID(), productId,
                                       withStatistic);
}

void ZR::dispose_product(int productId, int saleStatus, const ApiCompletionCallback& callback, zr::ZRRef* requester,
                         bool show) {
    api::send<dispose_productRequest>({ZRAction_dispose_product, callback, requester, show}, getShopID(), productId,
                                      saleStatus);
}

// The ids are those of student products, not of products, and one call can carry several. With
// current shop 3, coach 7 and the ids 41 and 42, the request gets 3, 7 and the list of both. The
// coach who gives them up is not an argument.
void ZR::transfer_product(int toCoachId, const std::vector<int>& studentProductIds,
                          const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    api::send<transfer_productRequest>({ZRAction_transfer_product, callback, requester, show}, getShopID(), toCoachId,
                                       studentProductIds);
}

void ZR::get_target_type_list(int limit, int offset, const ApiCompletionCallback& callback, zr::ZRRef* requester,
                              bool show) {
    api::send<get_target_type_listRequest>({ZRAction_get_target_type_list, callback, requester, show}, limit, offset);
}

// Takes the id of an order, as `update_student_order` does, and not that of a student product.
void ZR::confirm_student_order(int studentOrderId, const ApiCompletionCallback& callback, zr::ZRRef* requester,
                               bool show) {
    api::send<confirm_student_orderRequest>({ZRAction_confirm_student_order, callback, requester, show}, getShopID(),
                                            studentOrderId);
}
