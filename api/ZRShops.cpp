/*
 * Turns the calls about shops, their managers and staff, and their income and course figures into
 * requests. Two kinds of method differ in where the shop comes from: the figures and the staff
 * list use the current shop, while the calls that edit a shop or its managers take the shop as an
 * argument. Replies come back through ZRData, which has no session step for these actions, so none
 * of these calls changes the current shop by itself.
 */
#include "api/Endpoint.h"
#include "api/ZR.h"
#include "api/ZRAction.h"
#include "api/requests/add_shopRequest.h"
#include "api/requests/add_shop_managerRequest.h"
#include "api/requests/del_shop_managerRequest.h"
#include "api/requests/get_monthly_course_statRequest.h"
#include "api/requests/get_monthly_income_statRequest.h"
#include "api/requests/get_shop_course_indexRequest.h"
#include "api/requests/get_shop_income_indexRequest.h"
#include "api/requests/get_shop_listRequest.h"
#include "api/requests/get_shop_order_income_by_dateRequest.h"
#include "api/requests/get_shop_product_course_by_dateRequest.h"
#include "api/requests/get_shop_product_income_by_dateRequest.h"
#include "api/requests/get_shop_staff_course_by_dateRequest.h"
#include "api/requests/get_shop_staff_income_by_dateRequest.h"
#include "api/requests/get_shop_staff_listRequest.h"
#include "api/requests/update_shopRequest.h"

// The callback of this call can run on a failure too: ZRData then gives it
// `ZRError_shopListNetworkFailure`, an empty message and no data. That takes `show`, or a response
// without a status; a failed response that has a status drops the callback when `show` is false. A
// body that is not a reply with a whole-number code drops it in either case.
void ZR::get_shop_list(int withManager, int limit, int offset, const ApiCompletionCallback& callback,
                       zr::ZRRef* requester, bool show) {
    api::send<get_shop_listRequest>({ZRAction_get_shop_list, callback, requester, show}, withManager, limit, offset);
}

void ZR::get_shop_staff_list(int limit, int offset, const ApiCompletionCallback& callback, zr::ZRRef* requester,
                             bool show) {
    api::send<get_shop_staff_listRequest>({ZRAction_get_shop_staff_list, callback, requester, show}, getShopID(), limit,
                                          offset);
}

// No shop id is passed, as the shop is yet to be made. The eight texts share a type, so the order
// from the name down to the address must match the request's.
void ZR::add_shop(const std::string& shopName, const std::string& shopShortName, const std::string& shopPhone,
                  const std::string& province, const std::string& city, const std::string& district,
                  const std::string& town, const std::string& address, const ApiCompletionCallback& callback,
                  zr::ZRRef* requester, bool show) {
    api::send<add_shopRequest>({ZRAction_add_shop, callback, requester, show}, shopName, shopShortName, shopPhone,
                               province, city, district, town, address);
}

// Pages through the months with limit and offset, while the calls by date below pick their period
// with a type and a value.
void ZR::get_monthly_income_stat(int staffId, int limit, int offset, const ApiCompletionCallback& callback,
                                 zr::ZRRef* requester, bool show) {
    api::send<get_monthly_income_statRequest>({ZRAction_get_monthly_income_stat, callback, requester, show},
                                              getShopID(), staffId, limit, offset);
}

void ZR::get_monthly_course_stat(int staffId, int limit, int offset, const ApiCompletionCallback& callback,
                                 zr::ZRRef* requester, bool show) {
    api::send<get_monthly_course_statRequest>({ZRAction_get_monthly_course_stat, callback, requester, show},
                                              getShopID(), staffId, limit, offset);
}

// Takes no staff, period or page: the shop is all that this call adds to the context.
void ZR::get_shop_income_index(const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    api::send<get_shop_income_indexRequest>({ZRAction_get_shop_income_index, callback, requester, show}, getShopID());
}

// The period is a pair: `dateType` is a text, `dateValue` a number, and both go on unread. The
// staff comes first, ahead of the pair.
void ZR::get_shop_product_income_by_date(int staffId, const std::string& dateType, int dateValue,
                                         const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    api::send<get_shop_product_income_by_dateRequest>(
        {ZRAction_get_shop_product_income_by_date, callback, requester, show}, getShopID(), staffId, dateType,
        dateValue);
}

// Has no staff argument, unlike the product and order figures, so their argument lists do not fit
// here.
void ZR::get_shop_staff_income_by_date(const std::string& dateType, int dateValue,
                                       const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    api::send<get_shop_staff_income_by_dateRequest>({ZRAction_get_shop_staff_income_by_date, callback, requester, show},
                                                    getShopID(), dateType, dateValue);
}

void ZR::get_shop_course_index(const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    api::send<get_shop_course_indexRequest>({ZRAction_get_shop_course_index, callback, requester, show}, getShopID());
}

// Differs from `get_shop_staff_income_by_date` only in its action and request type. A mix-up of
// the two would compile, as the arguments are the same.
void ZR::get_shop_staff_course_by_date(const std::string& dateType, int dateValue,
                                       const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    api::send<get_shop_staff_course_by_dateRequest>({ZRAction_get_shop_staff_course_by_date, callback, requester, show},
                                                    getShopID(), dateType, dateValue);
}

void ZR::get_shop_product_course_by_date(int staffId, const std::string& dateType, int dateValue,
                                         const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    api::send<get_shop_product_course_by_dateRequest>(
        {ZRAction_get_shop_product_course_by_date, callback, requester, show}, getShopID(), staffId, dateType,
        dateValue);
}

// The shop is the one given, which need not be the current one. If it is, the shop name and short
// name held in ZRData stay as they were after the reply, until a setter there replaces them.
void ZR::update_shop(int shopId, const std::string& shopName, const std::string& shopShortName,
                     const std::string& shopPhone, const std::string& province, const std::string& city,
                     const std::string& district, const std::string& town, const std::string& address,
                     const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    api::send<update_shopRequest>({ZRAction_update_shop, callback, requester, show}, shopId, shopName, shopShortName,
                                  shopPhone, province, city, district, town, address);
}

// With shop 5 and staff 12 this sends 5 and 12 even while the current shop is 3. Both are numbers,
// so a swap would go unnoticed by the compiler.
void ZR::add_shop_manager(int shopId, int staffId, const ApiCompletionCallback& callback, zr::ZRRef* requester,
                          bool show) {
    api::send<add_shop_managerRequest>({ZRAction_add_shop_manager, callback, requester, show}, shopId, staffId);
}

// Takes the same pair in the same order as `add_shop_manager`, so a call that undoes an addition
// can reuse its arguments.
void ZR::del_shop_manager(int shopId, int staffId, const ApiCompletionCallback& callback, zr::ZRRef* requester,
                          bool show) {
    api::send<del_shop_managerRequest>({ZRAction_del_shop_manager, callback, requester, show}, shopId, staffId);
}

// Matches the product income call in its arguments; the action and the request type make it the
// order figures.
void ZR::get_shop_order_income_by_date(int staffId, const std::string& dateType, int dateValue,
                                       const ApiCompletionCallback& callback, zr::ZRRef* requester, bool show) {
    api::send<get_shop_order_income_by_dateRequest>({ZRAction_get_shop_order_income_by_date, callback, requester, show},
                                                    getShopID(), staffId, dateType, dateValue);
}
