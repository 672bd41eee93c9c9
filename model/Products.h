#pragma once

#include <map>
#include <string>

#include "base/Json.h"
#include "model/People.h"

// The records of course packages (products) and their orders.

enum CourseType : int {
    CourseType_private = 1,
    CourseType_group = 2,
    CourseType_trial = 3,
    CourseType_timeVenues = 4,
    CourseType_timePrivate = 5,
};

/// Whether packages of this type run until a date instead of counting lessons.
constexpr bool isTimeBased(int courseType) {
    return courseType == CourseType_timeVenues || courseType == CourseType_timePrivate;
}

/// Whether a class uses a heart-rate device.
enum NeedDevice : int { NeedDevice_none = 0, NeedDevice_required = 1, NeedDevice_optional = 2 };

enum SaleStatus : int { SaleStatus_onSale = 1, SaleStatus_offSale = 2 };

/// A pending order waits for the shop's confirmation.
enum OrderStatus : int { OrderStatus_effective = 1, OrderStatus_pending = 3 };

/// A package that the shop sells, or one that a member holds.
struct ProductItem {
    int product_id = 0;  ///< in a member's package list, the `student_product_id`
    std::string product_name;
    std::string subtitle;  ///< one line shown beside the name
    int course_type_id = 0;
    std::string course_type_name;
    int product_type_id = 0;
    std::string product_type_name;
    int sale_status = 0;
    int low_unit_price = 0;
    int high_unit_price = 0;
    int need_device = NeedDevice_required;

    // As a member's package.
    int student_product_id = 0;
    int status = 0;
    int total_course = 0;
    int finished_course = 0;
    int remaining_course = 0;
    std::string create_time;
    std::string expiry_date;  ///< "%Y-%m-%d %H:%M:%S"; empty when it never expires
    std::string expiry_text;  ///< its date as shown
    int coach_id = 0;
    std::string coach_nickname;
    std::string coach_avatar;
    int coach_sex = Sex_male;
    int student_id = 0;
    std::string student_nickname;
    std::string student_avatar;
    int student_sex = Sex_male;
    int student_target_score = StudentItem::noTarget;
    int student_body_quantity = 0;

    // As a sale being drafted in the enrolment wizard; the indices are positions in its pickers.
    std::string draft_expiry;
    int draft_package_index = 0;
    int draft_lesson_index = 0;
    int draft_price_index = 0;
    int draft_gift_index = 0;
    int draft_lessons = 0;
    int draft_gift_lessons = 0;
    int draft_unit_price = 0;
    int draft_payment_type_id = 0;
    int draft_seller_id = 0;
    int draft_coach_id = 0;
};

/// One purchase of a package.
struct OrderItem {
    int student_order_id = 0;
    int student_product_id = 0;
    int student_order_status = OrderStatus_effective;
    double unit_price = 0;
    double total_price = 0;
    int paid_course = 0;
    int free_course = 0;
    int finished_course = 0;
    int seller_id = 0;
    std::string seller_nickname;
    std::string seller_avatar;
    std::string effective_date;
    std::string expiry_date;
    std::string purchase_date;
    std::map<int, std::string> target_types;  ///< names of the training targets by id
    int product_id = 0;
    std::string product_name;
    int course_type_id = 0;
    std::string course_type_name;
    int payment_type_id = 0;
    std::string payment_type_name;
    CoachItem coach;
    StudentItem student;
};

/// A row of the shop's products, or of the bookable packages with their holders; false without "product_id".
bool readProduct(json::View row, ProductItem& product);

/// A row of a member's packages; false without "student_product_id", which also becomes the `product_id`.
/// `create_time` and `expiry_text` come as "2019-3-5".
bool readStudentProduct(json::View row, ProductItem& product);

/// A row of an order list. Never skipped.
bool readOrder(json::View row, OrderItem& order);

/// Adds the training targets of an order row to `names`; one that lacks its id or its name is skipped.
void readTargetTypes(json::View row, std::map<int, std::string>& names);
