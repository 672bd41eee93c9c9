// Every endpoint against the development server: its action, its path and the exact text of its own members.

#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "api/ZRAction.h"
#include "tests/api/ApiTest.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::StartsWith;
using Ids = std::vector<int>;
using Texts = std::vector<std::string>;
using Send = std::function<void(const ApiCompletionCallback&, zr::ZRRef*)>;

// One call and what the server must receive for it. The rows are sent in the table's order, and
// the received requests are compared with them by position, so each row has to lead to exactly one
// request.
struct Endpoint {
    // The number that the delegate's events carry. It does not identify a row: 2 stands in three
    // rows, whose paths differ with the type of code asked for.
    int action;
    // Relative to the API's address, as the server reports it. Different actions may share one:
    // 13, 26 and 122 all go to "get_course_list/" and differ only in their members.
    std::string path;
    // Holds the call with its arguments bound and leaves the callback and the requester open, so
    // that the tests that go through the table can pass their own.
    Send send;
    /// As in the body, but with ' for every quotation mark.
    std::string members;
};

// Binds a method of the client to its leading arguments. They are taken and captured by value, so
// a temporary such as `Ids{1, 2}` is still there when the row is sent, long after the table was
// built.
template <class Method, class... Arguments>
Send call(Method method, Arguments... arguments) {
    // The client is fetched inside the lambda, when the row is sent: the table is built before any
    // test has set the client up. The closing `true` asks for the loading box, which is where the
    // "show" and "hide" events come from.
    return [=](const ApiCompletionCallback& callback, zr::ZRRef* requester) {
        (ZR::getInstance()->*method)(arguments..., callback, requester, true);
    };
}

// Written out by hand because this method takes two more arguments behind the flag, where `call`
// can add none. With a coach number of 0 the body has no "coach_id" at all, which is why the table
// has a row for each case.
Send courseList(int coachId) {
    return [=](const ApiCompletionCallback& callback, zr::ZRRef* requester) {
        // The numbers all differ, so two members that changed places would show. The 2 arrives as
        // the course status and the 3 as the time filter, although the time filter comes first in
        // the body.
        ZR::getInstance()->get_course_list(coachId, 2, 3, 4, 5, 6, 7, 8, callback, requester, true, 9, -1);
    };
}

// The current shop is 77.
// clang-format off
const std::vector<Endpoint> endpoints = {
    {2, "get_reset_password_code/", call(&ZR::student_bind_code, "a", SMSType_resetPassword), "'account':'a'"},
    {2, "get_student_bind_code/", call(&ZR::student_bind_code, "a", SMSType_bindStudent), "'student_account':'a','shop_id':77"},
    {2, "get_staff_bind_code/", call(&ZR::student_bind_code, "a", SMSType_bindStaff), "'staff_account':'a','shop_id':77"},
    {3, "onRegist.do", call(&ZR::onRegist, "a", "b", "c"), "'account':'a','password':'b','verifyCode':'c'"},
    {4, "reset_password/", call(&ZR::reset_password, "a", "b", "c"), "'account':'a','password':'b','code':'c'"},
    {5, "login/", call(&ZR::login, "a", "b&\"\\\n"), R"('account':'a','password':'b&\'\\\n')"},
    {14, "getPersonInfo.do", call(&ZR::getUserInfo), ""},
    {15, "setPersonInfo.do", call(&ZR::saveUserInfo, "张伟", 2, "b", "北京"), "'nickname':'张伟','sex':2,'birthday':'b','city':'北京'"},
    {16, "update_password/", call(&ZR::update_password, "a", "b"), "'old_password':'a','password':'b'"},
    {27, "get_user_info/", call(&ZR::get_user_info), ""},
    {48, "get_stat_info/", call(&ZR::get_stat_info, 0, 1, 2), "'shop_id':77,'with_student':0,'with_course':1,'with_order':2"},
    {57, "get_change_account_code/", call(&ZR::get_change_account_code, "a", "b"), "'new_account':'a','password':'b'"},
    {58, "change_account/", call(&ZR::change_account, "a", "b"), "'new_account':'a','code':'b'"},
    {59, "update_user/", call(&ZR::update_user, "a", -1, "b"), "'nickname':'a','sex':-1,'birthday':'b'"},
    {59, "update_user/", call(&ZR::update_user, "", 0, ""), ""},
    {63, "get_open_gate_code/", call(&ZR::get_open_gate_code), "'shop_id':77"},

    {6, "record_student_body/", call(&ZR::record_student_body, 1, 2, "a", "b", "0", "0.00", "c", "d", "e"),
     "'shop_id':77,'student_id':1,'height':2,'weight':'a','bfr':'b','waist':'0','hip':'0.00','chest':'c','upper_arm':'d','thigh':'e'"},
    {6, "record_student_body/", call(&ZR::record_student_body, 1, 0, "0.0", "", "0.0", "", "0.0", "", "0.0"),
     "'shop_id':77,'student_id':1,'height':0,'weight':'0.0','bfr':''"},
    {8, "get_student_list/", call(&ZR::get_student_list, RoleType_student, 1, 2, 3, 4), "'shop_id':77,'student_status':2,'limit':3,'offset':4"},
    {8, "get_staff_list/", call(&ZR::get_student_list, RoleType_staff, 1, 2, 3, 4), "'shop_id':77,'staff_role':1,'limit':3,'offset':4"},
    {8, "get_student_list/", call(&ZR::get_student_list, RoleType_coachStudent, 1, 2, 3, 4),
     "'shop_id':77,'staff_id':1,'student_status':2,'limit':3,'offset':4"},
    {9, "bind_student/", call(&ZR::bind_student, 1, "a", "b", RoleType_student, 2, 3), "'shop_id':1,'seller_id':2,'student_account':'a','code':'b'"},
    {9, "bind_staff/", call(&ZR::bind_student, 1, "a", "b", RoleType_staff, 2, 3), "'shop_id':1,'staff_role':2,'staff_account':'a','code':'b'"},
    {9, "bind_student/", call(&ZR::bind_student, 1, "a", "b", RoleType_coachStudent, 2, 3),
     "'shop_id':1,'coach_id':3,'seller_id':2,'student_account':'a','code':'b'"},
    {12, "get_idel_student_list/", call(&ZR::get_idel_student_list, 1, 2), "'limit':1,'offset':2"},
    {19, "get_target_score/", call(&ZR::get_target_score, 1, "a", "b"), "'shop_id':77,'student_id':1,'target_weight':'a','target_bfr':'b'"},
    {25, "get_source_list/", call(&ZR::get_source_list, 1, 2), "'limit':1,'offset':2"},
    {28, "update_student/", call(&ZR::update_student, 1, "a", 2, "b", 3, "c"),
     "'nickname':'a','student_id':1,'birthday':'b','source_id':3,'shop_id':77,'sex':2,'register_time':'c'"},
    {28, "update_student/", call(&ZR::update_student, 0, "", 0, "", 0, ""), "'shop_id':77"},
    {32, "update_student_target/", call(&ZR::update_student_target, 1, "a", "b"), "'shop_id':77,'student_id':1,'target_weight':'a','target_bfr':'b'"},
    {33, "get_student_info/", call(&ZR::get_student_info, 1, "", 2, 3, 4, 5, 6, 7),
     "'shop_id':77,'student_id':1,'student_account':'','with_body':2,'with_body_photo':3,'with_course':4,'with_target':5,'with_product':6,"
     "'with_statistic':7"},
    {37, "unbind_student/", call(&ZR::unbind_student, 1, RoleType_student), "'shop_id':77,'student_id':1"},
    {37, "unbind_staff/", call(&ZR::unbind_student, 1, RoleType_staff), "'shop_id':77,'staff_id':1"},
    {37, "unbind_student/", call(&ZR::unbind_student, 1, RoleType_coachStudent), "'shop_id':77,'student_id':1"},
    {51, "get_student_body_photo_list/", call(&ZR::get_student_body_photo_list, 1, "", 2, 3),
     "'shop_id':77,'student_id':1,'limit':2,'offset':3,'photo_type':''"},
    {52, "get_student_body_list/", call(&ZR::get_student_body_data_list, 1, 2, 3), "'shop_id':77,'student_id':1,'limit':2,'offset':3"},
    {107, "get_staff_info/", call(&ZR::get_staff_info, 1, "a", 2, 3, 4),
     "'shop_id':77,'staff_account':'a','staff_id':1,'with_order':2,'with_student':3,'with_course':4"},
    {108, "update_staff/", call(&ZR::update_staff, 1, "", 0, "b"), "'nickname':'','staff_id':1,'birthday':'b','shop_id':77,'sex':0"},

    {7, "get_course_report/", call(&ZR::get_course_report, 99, 5), "'shop_id':77,'course_id':5"},
    {10, "add_course/", call(&ZR::add_course, Ids{1, 2}, Ids{3, 4, 5}, "a", "b", TextRows{{"1", "2", "3", "4", "12.5"}, {" 5", "-6", "abc", "8x", "20", "9"}}),
     "'shop_id':77,'begin_time':'a','end_time':'b','movement_list':[{'training_id':1,'movement_id':2,'value':3,'repetition':4,'weight':12.5},"
     "{'training_id':5,'movement_id':-6,'value':0,'repetition':8,'weight':20.0}],"
     "'student_list':[{'student_id':1,'student_product_id':3},{'student_id':2,'student_product_id':4}]"},
    {10, "add_course/", call(&ZR::add_course, Ids{}, Ids{}, "a", "b", TextRows{}),
     "'shop_id':77,'begin_time':'a','end_time':'b','movement_list':[],'student_list':[]"},
    {13, "get_course_list/", courseList(1),
     "'shop_id':77,'coach_id':1,'time_filter':3,'course_status':2,'with_movement':4,'with_student':5,'with_analyze':6,'limit':7,'offset':8,"
     "'time_type':9,'time_value':-1"},
    {13, "get_course_list/", courseList(0),
     "'shop_id':77,'time_filter':3,'course_status':2,'with_movement':4,'with_student':5,'with_analyze':6,'limit':7,'offset':8,"
     "'time_type':9,'time_value':-1"},
    {17, "get_course_info/", call(&ZR::get_course_info, 1, 2, 3, 4), "'shop_id':77,'course_id':1,'with_movement':2,'with_student':3,'with_analyze':4"},
    {21, "finish_course/", call(&ZR::finish_course, Ids{1, 2}, 3, TextRows{{"4", "5", "6", "7.5"}}),
     "'shop_id':77,'course_id':3,'completion_list':[{'student_id':1,'movement_list':[{'course_movement_id':4,'value':5,'repetition':6,'weight':7.5}]},"
     "{'student_id':2,'movement_list':[{'course_movement_id':4,'value':5,'repetition':6,'weight':7.5}]}]"},
    {21, "finish_course/", call(&ZR::finish_course, Ids{1}, 3, TextRows{{}, {"4", "5", "6", "nan"}}),
     "'shop_id':77,'course_id':3,'completion_list':[{'student_id':1,'movement_list':[{'course_movement_id':0,'value':0,'repetition':0,'weight':0.0},"
     "{'course_movement_id':4,'value':5,'repetition':6,'weight':0.0}]}]"},
    {22, "del_course/", call(&ZR::del_course, 1), "'shop_id':77,'course_id':1"},
    {26, "get_course_list/", call(&ZR::get_course_list_by_time, 1, 2, 3, 4, 5, 6, 7, 8, 9),
     "'shop_id':77,'coach_id':1,'time_type':3,'time_value':4,'course_status':2,'with_movement':5,'with_student':6,'with_analyze':7,'limit':8,'offset':9"},
    {26, "get_course_list/", call(&ZR::get_course_list_by_time, 0, 0, 0, 0, 0, 0, 0, 0, 0),
     "'shop_id':77,'time_type':0,'time_value':0,'course_status':0,'with_movement':0,'with_student':0,'with_analyze':0,'limit':0,'offset':0"},
    {29, "get_device_config/", call(&ZR::get_device_config, "a"), "'shop_id':77,'device_id':'a'"},
    {30, "upload_course_hr/", call(&ZR::upload_course_hr, 1, 2, "a", 3, 4, "72_75", 5, 6),
     "'shop_id':77,'student_id':1,'course_id':2,'device_id':'a','data_type':3,'interval':4,'hr_data':'72_75','begin_time':5,'end_time':6"},
    {34, "get_student_course_list/", call(&ZR::get_student_course_list, 1, 0, 2, 3, 4, 5, 6),
     "'shop_id':77,'student_id':1,'coach_id':0,'course_status':2,'with_movement':3,'with_analyze':4,'limit':5,'offset':6"},
    {36, "update_course/", call(&ZR::update_course, Ids{1, 2}, Ids{3}, 4, "a", "b", TextRows{{"5", "6"}}),
     "'shop_id':77,'course_id':4,'begin_time':'a','end_time':'b','movement_list':[{'training_id':5,'movement_id':6,'value':0,'repetition':0,'weight':0.0}],"
     "'student_list':[{'student_id':1,'student_product_id':3},{'student_id':2,'student_product_id':0}]"},
    {53, "get_student_course_list/", call(&ZR::get_course_list_by_product, 1, 2, 3, 4, 5, 6, 7),
     "'shop_id':77,'course_status':1,'student_id':2,'student_product_id':3,'with_movement':4,'with_analyze':5,'limit':6,'offset':7"},
    {54, "start_course/", call(&ZR::start_course, 1), "'shop_id':77,'course_id':1"},
    {122, "get_course_list/", call(&ZR::get_coach_course_list, 0, 1, 2, 3, 4, 5, 6),
     "'shop_id':77,'coach_id':0,'course_status':1,'with_movement':2,'with_student':3,'with_analyze':4,'limit':5,'offset':6"},

    {18, "get_all_movement_list/", call(&ZR::get_all_movement_list), ""},
    {38, "get_training/", call(&ZR::get_training, 1), "'id':1"},
    {39, "get_training_list/", call(&ZR::get_training_list), "'offset':0,'limit':100"},
    {40, "get_sport/", call(&ZR::get_sport, 1), "'id':1"},
    {41, "get_sport_list/", call(&ZR::get_sport_list, 0), "'training_id':0,'offset':0,'limit':100"},
    {42, "get_equipment/", call(&ZR::get_equipment, 1), "'id':1"},
    {43, "get_equipment_list/", call(&ZR::get_equipment_list, 1, 0), "'training_id':1,'sport_id':0,'offset':0,'limit':100"},
    {44, "get_movement/", call(&ZR::get_movement, 1), "'id':1"},
    {45, "get_movement_list/", call(&ZR::get_movement_list, 1, 2, 3), "'training_id':1,'sport_id':2,'equipment_id':3,'offset':0,'limit':0"},
    {45, "get_movement_list/", call(&ZR::get_movement_list, 0, 0, 0), "'offset':0,'limit':0"},
    {46, "get_sport_level_list/", call(&ZR::get_sport_level_list), "'offset':0,'limit':100"},
    {61, "add_movement/", call(&ZR::add_movement, 1, "深蹲", "个", 2, 3, 4, "", 2.5f, 200.0f, 0.1f),
     "'training_id':1,'movement_name':'深蹲','unit':'个','default':2,'max':3,'interval':4,'weight_unit':'','default_weight':2.5,'max_weight':200.0,"
     "'weight_interval':0.10000000149011612"},

    {11, "get_coach_product_list/", call(&ZR::get_coach_product_list, 1, 2, 3, 4, 5),
     "'shop_id':77,'student_id':1,'product_type_id':2,'status':3,'limit':4,'offset':5"},
    {20, "get_product_list/", call(&ZR::get_shop_product_list, 1, 2, 3, 0, 4, 5),
     "'shop_id':77,'target_id':1,'sale_status':0,'product_type_id':2,'course_type_id':3,'limit':4,'offset':5"},
    {20, "get_product_list/", call(&ZR::get_shop_product_list, 0, 0, 0, -1, 0, 0),
     "'shop_id':77,'target_id':0,'product_type_id':0,'course_type_id':0,'limit':0,'offset':0"},
    {24, "get_payment_type_list/", call(&ZR::get_payment_type_list, 1, 2), "'limit':1,'offset':2"},
    {49, "add_student_order/", call(&ZR::add_student_product, 1, 2, -3, 4, 5, 6, 7, 8, "a", "b", Ids{10, 9}),
     "'shop_id':77,'student_id':1,'product_id':2,'paid_course':-3,'total_price':5,'free_course':4,'payment_type_id':6,'seller_id':7,'coach_id':8,"
     "'expiry_date':'a','purchase_date':'b','target_type_id_list':[10,9]"},
    {49, "add_student_order/", call(&ZR::add_student_product, 0, 0, 0, 0, 0, 0, 0, -1, "", "", Ids{}),
     "'shop_id':77,'student_id':0,'product_id':0,'total_price':0,'free_course':0,'payment_type_id':0,'seller_id':0,"
     "'expiry_date':'','purchase_date':'','target_type_id_list':[]"},
    {50, "get_student_product_list/", call(&ZR::get_student_product_list, 1, 2, "010", 3, 4, 5, 6),
     "'shop_id':77,'student_id':2,'coach_id':1,'course_type_mask':'010','course_type_id':3,'status':4,'limit':5,'offset':6"},
    {60, "get_student_order_list/", call(&ZR::get_student_order_list, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11),
     "'shop_id':77,'student_product_id':0,'student_id':1,'coach_id':2,'seller_id':3,'product_id':4,'course_type_id':5,'payment_type_id':6,'status':7,"
     "'time_type':8,'time_value':9,'limit':10,'offset':11"},
    {62, "update_student_order/", call(&ZR::update_student_order, 1, 2, 3, 4, 5, 6, "a", "b", Ids{7}),
     "'shop_id':77,'student_order_id':1,'free_course':3,'paid_course':2,'total_price':4,'payment_type_id':5,'seller_id':6,'target_type_id_list':[7],"
     "'expiry_date':'a','purchase_date':'b'"},
    {62, "update_student_order/", call(&ZR::update_student_order, 1, 0, 0, 0, 0, 0, "", "", Ids{}),
     "'shop_id':77,'student_order_id':1,'free_course':0,'total_price':0,'payment_type_id':0,'seller_id':0,'target_type_id_list':[],"
     "'expiry_date':'','purchase_date':''"},
    {101, "get_product_list/", call(&ZR::get_product_list, -1, 2, 3, 4), "'shop_id':77,'sale_status':-1,'course_type_id':2,'limit':3,'offset':4"},
    {102, "get_target_type_list/", call(&ZR::get_product_type_list, 1, 2), "'limit':1,'offset':2"},
    {103, "get_course_type_list/", call(&ZR::get_course_type_list, 1, 2), "'limit':1,'offset':2"},
    {104, "add_product/", call(&ZR::add_product, "", 1, -1, 2, 0),
     "'shop_id':77,'product_name':'','course_type_id':1,'low_unit_price':-1,'high_unit_price':2,'need_device':0"},
    {105, "del_product/", call(&ZR::del_product, 1), "'shop_id':77,'product_id':1"},
    {106, "update_product/", call(&ZR::update_product, 1, "a", 0, 2, 3),
     "'shop_id':77,'product_id':1,'product_name':'a','low_unit_price':0,'high_unit_price':2,'need_device':3"},
    {106, "update_product/", call(&ZR::update_product, 1, "", -1, -1, 0), "'shop_id':77,'product_id':1,'need_device':0"},
    {120, "get_product_info/", call(&ZR::get_product_info, 1, 2), "'shop_id':77,'product_id':1,'with_statistic':2"},
    {121, "dispose_product/", call(&ZR::dispose_product, 1, 2), "'shop_id':77,'product_id':1,'sale_status':2"},
    {123, "transfer_student_product/", call(&ZR::transfer_product, 1, Ids{2, 3}), "'shop_id':77,'to_coach_id':1,'student_product_id_list':[2,3]"},
    {125, "get_target_type_list/", call(&ZR::get_target_type_list, 1, 2), "'limit':1,'offset':2"},
    {126, "confirm_student_order/", call(&ZR::confirm_student_order, 1), "'shop_id':77,'student_order_id':1"},

    {55, "get_shop_list/", call(&ZR::get_shop_list, 0, 1, 2), "'with_manager':0,'offset':2,'limit':1"},
    {55, "get_shop_list/", call(&ZR::get_shop_list, -1, 1, 2), "'offset':2,'limit':1"},
    {56, "get_shop_staff_list/", call(&ZR::get_shop_staff_list, 1, 2), "'shop_id':77,'limit':1,'offset':2"},
    {100, "add_shop/", call(&ZR::add_shop, "a", "b", "c", "d", "e", "f", "", "h"),
     "'shop_name':'a','shop_short_name':'b','shop_phone':'c','province':'d','city':'e','district':'f','town':'','address':'h'"},
    {109, "get_monthly_income_stat/", call(&ZR::get_monthly_income_stat, 1, 2, 3), "'shop_id':77,'staff_id':1,'limit':2,'offset':3"},
    {110, "get_monthly_course_stat/", call(&ZR::get_monthly_course_stat, 1, 2, 3), "'shop_id':77,'staff_id':1,'limit':2,'offset':3"},
    {111, "get_shop_income_index/", call(&ZR::get_shop_income_index), "'shop_id':77"},
    {112, "get_shop_product_income_by_date/", call(&ZR::get_shop_product_income_by_date, 1, "day", -1),
     "'shop_id':77,'staff_id':1,'date_type':'day','date_value':-1"},
    {113, "get_shop_staff_income_by_date/", call(&ZR::get_shop_staff_income_by_date, "day", -1), "'shop_id':77,'date_type':'day','date_value':-1"},
    {114, "get_shop_course_index/", call(&ZR::get_shop_course_index), "'shop_id':77"},
    {115, "get_shop_staff_course_by_date/", call(&ZR::get_shop_staff_course_by_date, "day", -1), "'shop_id':77,'date_type':'day','date_value':-1"},
    {116, "get_shop_product_course_by_date/", call(&ZR::get_shop_product_course_by_date, 1, "day", -1),
     "'shop_id':77,'staff_id':1,'date_type':'day','date_value':-1"},
    {117, "update_shop/", call(&ZR::update_shop, 1, "a", "b", "c", "d", "e", "f", "g", "h"),
     "'shop_id':1,'shop_name':'a','shop_short_name':'b','shop_phone':'c','province':'d','city':'e','district':'f','town':'g','address':'h'"},
    {117, "update_shop/", call(&ZR::update_shop, 1, "", "", "", "", "", "", "", ""), "'shop_id':1"},
    {117, "update_shop/", call(&ZR::update_shop, 1, "", "", "c", "", "", "", "", ""), "'shop_id':1,'shop_phone':'c'"},
    {118, "add_shop_manager/", call(&ZR::add_shop_manager, 1, 2), "'shop_id':1,'staff_id':2"},
    {119, "del_shop_manager/", call(&ZR::del_shop_manager, 1, 2), "'shop_id':1,'staff_id':2"},
    {124, "get_shop_order_income_by_date/", call(&ZR::get_shop_order_income_by_date, 1, "day", -1),
     "'shop_id':77,'staff_id':1,'date_type':'day','date_value':-1"},
};
// clang-format on

/// What a body holds between the common members and the signature.
std::string ownMembers(json::View request) {
    const std::string text = request["text"].asString();
    // Starts behind the comma that ends the stamp, the last of the common members. In
    // `"stamp":"1","shop_id":77,"sign":"x"` that is the quotation mark before shop_id. Without a
    // stamp both searches give `npos`, which wraps to 0 when 1 is added, so the text is returned
    // from its very start and cannot match a row.
    const std::size_t begin = text.find(',', text.find("\"stamp\":")) + 1;
    // Searched from the back, as the signature closes the body and a member's own text could hold
    // the same characters.
    const std::size_t end = text.rfind(",\"sign\":");
    // In a body without members of its own the stamp's comma is also the one before the signature.
    // `begin` is then one past `end`, and the result is empty instead of a huge length from the
    // subtraction.
    std::string members = begin < end ? text.substr(begin, end - begin) : "";
    // Matches the table's way of writing quotation marks. An escaped one inside a value keeps its
    // backslash, so a password holding `"` appears as `\'`, as in the row of "login/".
    std::ranges::replace(members, '"', '\'');
    return members;
}

// Plain strings in the array's order, so that a matcher can compare them by position and print
// them when a test fails.
Texts strings(json::View array) {
    Texts texts;
    for (json::View text : array) texts.push_back(text.asString());
    return texts;
}

// Starts each test signed in, with shop 77 chosen and with a server that remembers no request. The
// table relies on that shop, and the tests rely on the first remembered request being their own.
class Endpoints : public ApiTest {
protected:
    // The order counts: the client must exist before it can sign in, and the shop is set after the
    // sign-in, so that whatever shop came with the account does not reach the bodies.
    void SetUp() override {
        ApiTest::SetUp();
        signIn();
        zr.setShopID(77);
        // Clears the sign-in's own request from the server's record, which would otherwise shift
        // every comparison by position and spoil the counts.
        server.control("forget");
    }

    /// A file that stands for a picture.
    std::string picture(const std::string& name, const std::string& content) {
        const std::string path = server.folder() + "/" + name;
        // The temporary stream closes at the end of this statement, so the whole content is in the
        // file before its path is handed to an upload. The size that the server reports is
        // therefore the length of `content`.
        std::ofstream(path) << content;
        return path;
    }
};

// Sends the table twice over in effect: first the delegate's events are checked row by row, then
// the bodies that the server kept are checked in one go.
TEST_F(Endpoints, SendTheirMembersSignedToTheirPaths) {
    // Set once for the whole loop and for every path, so that the outcome does not depend on what
    // the demo studio holds or on whether number 1 exists in it.
    server.answer("*", R"("times":null,"code":0,"msg":"ok")");
    for (const Endpoint& endpoint : endpoints) {
        endpoint.send(callback, &screen);
        const std::string action = std::to_string(endpoint.action);
        // `events` waits for the request to be dealt with, so each row is checked alone. The match
        // is exact in number and order: the box is shown and hidden before the requester's
        // callback runs, and the filter hears of the reply last. Action 22 gives "show 22", "hide
        // 22", "reply 22 0 ..." and "filter 22 0 ...".
        EXPECT_THAT(events(), ElementsAre("show " + action, "hide " + action, StartsWith("reply " + action + " 0"),
                                          StartsWith("filter " + action + " 0")));
    }

    const json::Document received = server.requests("*");
    // Ends the test on a difference, because the loop below takes one request per row by its
    // index. A row that sent nothing, or sent twice, is caught here.
    ASSERT_EQ(received.root().size(), endpoints.size());
    for (std::size_t i = 0; i < endpoints.size(); ++i) {
        // Names the action in a failure message, since the checks below look the same for every
        // row.
        SCOPED_TRACE(endpoints[i].action);
        const json::View request = received.root()[i];
        EXPECT_EQ(request["path"].asString(), endpoints[i].path);
        // Compares text, not parsed values, so the order of the members and the form of the
        // numbers count too. A weight of "20" must arrive as 20.0, "abc" as 0, and the float 0.1f
        // as 0.10000000149011612, its exact value once widened to double.
        EXPECT_EQ(ownMembers(request), endpoints[i].members);
        EXPECT_EQ(request["content_type"].asString(), "application/json;charset=UTF-8");
        // The server's own verdict, reached from the body as it arrived, so it also covers the
        // rows with Chinese text, quotation marks and line breaks.
        EXPECT_TRUE(request["signature_ok"].asBool());
        EXPECT_TRUE(request["token_ok"].asBool());
    }
}

// Separates the replies whose data reaches the requester from those that the client keeps to
// itself. In both cases the callback must run with code 0 and the message.
TEST_F(Endpoints, HandTheDataOfTheirRepliesOnSaveTheSignInsTheProfileUpdateAndTheNewMovement) {
    // The session takes what these answer, or what the profile update sent.
    const std::set<int> keepingTheirData = {ZRAction_onRegist, ZRAction_login, ZRAction_get_user_info,
                                            ZRAction_update_user, ZRAction_add_movement};
    server.answer("*", R"("times":null,"code":0,"msg":"ok","data":{"id":5})");
    for (const Endpoint& endpoint : endpoints) {
        endpoint.send(callback, &screen);
        const std::string action = std::to_string(endpoint.action);
        // Kept data shows as empty text, not as an empty object: a login ends in "reply 5 0 |ok|",
        // while deleting a course ends in `reply 22 0 |ok|{"id":5}`.
        const std::string data = keepingTheirData.contains(endpoint.action) ? "" : R"({"id":5})";
        // Asks for this one event among the others; their number and order are the business of the
        // test before. The text has to match in full, so data that was handed on by mistake fails
        // as well.
        EXPECT_THAT(events(), Contains("reply " + action + " 0 |ok|" + data))
            << endpoint.path << ": only the numbers from 2 to 127 hand a reply's data on";
    }
}

// Checks both sides of the rule: the forms that a user needs before signing in still go out, and
// the other rows neither reach the server nor touch the delegate.
TEST_F(Endpoints, OnlyTheAccountFormsWorkWhileSignedOut) {
    // Four actions but six rows of the table, since the code request has three variants.
    const std::set<int> beforeSignIn = {ZRAction_student_bind_code, ZRAction_onRegist, ZRAction_reset_password,
                                        ZRAction_login};
    zr.onLogout();
    // A code other than 0, so that the row of "login/" does not sign the client in again and open
    // the way for the rows that follow it.
    server.answer("*", R"("times":null,"code":1201)");
    for (const Endpoint& endpoint : endpoints) {
        endpoint.send(callback, &screen);
        // No event at all means that the call was turned away before its loading box. An account
        // form must give some event, and any other row must give none.
        EXPECT_EQ(events().empty(), !beforeSignIn.contains(endpoint.action)) << endpoint.action;
    }
    // These two bypass the delegate even when signed in, so silence would prove nothing here. The
    // count of received requests below shows that they were not sent.
    zr.logout();
    EXPECT_EQ(zr.get_wxmp_authorizer_url(1, callback, &screen, true), "");
    // Waits for the queue, so that a request wrongly sent by the two calls above would have
    // arrived before the server is asked.
    events();

    const json::Document received = server.requests("*");
    // Three code requests, the registration, the password reset and the login; one more would mean
    // that a call slipped through while signed out.
    EXPECT_EQ(received.root().size(), 6u);
    for (json::View request : received.root()) {
        // The token is present and empty, not left out. `text` gives the JSON form, hence the two
        // quotation marks. The signature has to hold with the empty token too.
        EXPECT_EQ(request["members"]["token"].text(), "\"\"");
        EXPECT_TRUE(request["signature_ok"].asBool());
    }
}

// Covers the two calls that send files. Their order of parts is fixed: files, common members, the
// call's own members, and the signature at the end.
TEST_F(Endpoints, UploadsAreSignedFormsWithTheirFilesFirst) {
    server.answer("*", R"("times":null,"code":0)");
    // The flag is `false` here, so no "show" or "hide" is expected among the events below.
    zr.upload_avator(picture("me.jpg", "12345"), callback, &screen, false);
    // Names and files are paired by position. "side" has an empty path and "unpaired" has no path
    // at all, so just "front" and "back" may arrive.
    zr.upload_student_body_photo(5, {"front", "side", "back", "unpaired"},
                                 {picture("front.jpg", "1"), "", picture("back.jpg", "12")}, callback, &screen, false);
    // Both uploads are under way before the events are read, so this also checks that replies come
    // in the order of sending. The bars enclose an empty message and empty data, and the filter's
    // text ends in a space for the same reason.
    EXPECT_THAT(events(), ElementsAre("reply 35 0 ||", "filter 35 0 ", "reply 47 0 ||", "filter 47 0 "));

    const json::Document avatars = server.requests("upload_avatar/");
    const json::View avatar = avatars.root()[0];
    EXPECT_THAT(strings(avatar["part_names"]),
                ElementsAre("avatar", "app_channel", "app_version", "os_type", "os_version", "token", "stamp", "sign"));
    // The five bytes are those written to me.jpg, so the file went out complete.
    EXPECT_EQ(avatar["files"].text(), R"({"avatar":{"content_type":"Image/jpg","size":5}})");
    EXPECT_TRUE(avatar["signature_ok"].asBool());

    const json::Document uploads = server.requests("upload_student_body_photo/");
    const json::View photos = uploads.root()[0];
    // The files stand first although the common members are the same as in the other bodies, and
    // student_id comes before shop_id, as the call adds them. A skipped picture leaves no empty
    // part behind.
    EXPECT_THAT(strings(photos["part_names"]),
                ElementsAre("front", "back", "app_channel", "app_version", "os_type", "os_version", "token", "stamp",
                            "student_id", "shop_id", "sign"));
    // Two bytes, while "front" has one: the picture after the skipped one still travels under its
    // own name.
    EXPECT_EQ(photos["files"]["back"]["size"].asInt(), 2);
    // Form parts are text, so numbers that stand bare in a JSON body are compared as strings here.
    EXPECT_EQ(photos["members"]["student_id"].asString(), "5");
    EXPECT_EQ(photos["members"]["shop_id"].asString(), "77");
    EXPECT_TRUE(photos["signature_ok"].asBool());
}

// Covers the two calls that tell a server something without involving the delegate: no box, no
// reply, no filter, even though one of them is given a callback and asks for the box.
TEST_F(Endpoints, NoticesToTheServersReachNoDelegate) {
    // The return value is the body that was sent, which the test keeps for a comparison with what
    // the server received.
    const std::string posted = zr.get_wxmp_authorizer_url(5, callback, &screen, true);
    zr.logout();
    // The empty list is meaningful because `events` first waits until the requests before it have
    // been dealt with.
    EXPECT_THAT(events(), ElementsAre());

    const json::Document received = server.requests("*");
    // Requests are kept in the order of arrival, so the first is the authorizer's and the second
    // the logout.
    const json::View second = received.root()[0];
    EXPECT_EQ(second["path"].asString(), "second/get_wxmp_authorizer_url/");
    // The caller must get the very text that went out, stamp and signature included; a body built
    // a second time could differ.
    EXPECT_EQ(second["text"].asString(), posted);
    EXPECT_THAT(posted, StartsWith(R"({"app_channel":"Android","app_version":)"));
    // The shop is the call's argument, 5, and not the current shop 77 that other calls fill in.
    EXPECT_EQ(ownMembers(second), "'shop_id':5");

    const json::View logout = received.root()[1];
    EXPECT_EQ(logout["path"].asString(), "logout/");
    // A logout has no members of its own, so the signature follows the stamp directly.
    EXPECT_EQ(ownMembers(logout), "");
    EXPECT_TRUE(second["signature_ok"].asBool() && logout["signature_ok"].asBool());
}

// Passes values that match no known kind, for which the client has no path to send to. The
// requester's side sees the same "failed" event as for a lost connection.
TEST_F(Endpoints, AnUnknownRoleOrCodeTypeFailsLikeTheNetwork) {
    zr.student_bind_code("a", SMSType{}, callback, &screen, false);
    zr.get_student_list(RoleType{}, 0, 0, 0, 0, callback, &screen, false);
    zr.bind_student(1, "a", "b", RoleType{}, 0, 0, callback, &screen, false);
    zr.unbind_student(1, RoleType{}, callback, &screen, false);

    // One event per call, in the order of the calls, each with its own action number. No reply and
    // no filter event follows, so the callback is not run with an error, and "failed" comes
    // although no loading box was asked for.
    EXPECT_THAT(events(), ElementsAre("failed 2", "failed 8", "failed 9", "failed 37"));
    // Looks at every path, so the failure is shown to arise in the client before anything was
    // sent.
    EXPECT_TRUE(server.requests("*").root().empty());
}

}  // namespace
