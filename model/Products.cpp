/*
 * Turns JSON rows about lesson packages and their orders into records. The two package readers
 * first demand an id, then share readOffer for what is sold and readHolding for who holds it, and
 * last take the status from a key of their own. A field whose key the row lacks keeps its value,
 * so the same readers fill a new record and refresh an old one.
 */
#include "model/Products.h"

#include "model/DateTime.h"
#include "model/Rows.h"
#include "platform/engine/Format.h"

namespace {

// Writes month and day without zero padding. Empty text stays empty instead of being parsed as a
// date.
std::string shortDate(const std::string& text) {
    if (text.empty()) return {};
    const DateTime time = DateTime::parse(text);
    return engine::format("%d-%d-%d", time.year, time.month, time.day);
}

void readOffer(json::View row, ProductItem& product) {
    row.read("product_name", product.product_name);
    row.read("course_type_id", product.course_type_id);
    row.read("course_type_name", product.course_type_name);
    row.read("product_type_id", product.product_type_id);
    row.read("product_type_name", product.product_type_name);
    row.read("sale_status", product.sale_status);
    // Package prices are kept as whole numbers: 99.9 becomes 99, and a figure beyond the range of
    // int is clamped to it.
    readTruncated(row, "low_unit_price", product.low_unit_price);
    readTruncated(row, "high_unit_price", product.high_unit_price);
    row.read("need_device", product.need_device);
}

void readHolding(json::View row, ProductItem& product) {
    row.read("student_product_id", product.student_product_id);
    // Sets the three counts together or not at all: total 20 and finished 8 leave 12 remaining.
    readLessonCounts(row, product);
    row.read("coach_id", product.coach_id);
    row.read("coach_nickname", product.coach_nickname);
    row.read("coach_avatar", product.coach_avatar);
    row.read("coach_sex", product.coach_sex);
    row.read("student_id", product.student_id);
    row.read("student_nickname", product.student_nickname);
    row.read("student_avatar", product.student_avatar);
    row.read("student_sex", product.student_sex);
    readTruncated(row, "student_target_score", product.student_target_score);
    row.read("student_body_quantity", product.student_body_quantity);
}

}  // namespace

bool readProduct(json::View row, ProductItem& product) {
    if (!row.read("product_id", product.product_id)) return false;
    readOffer(row, product);
    readHolding(row, product);
    row.read("status", product.status);
    return true;
}

// The one id lands in product_id here and in student_product_id through readHolding; a
// "product_id" in the row is not looked at.
bool readStudentProduct(json::View row, ProductItem& product) {
    if (!row.read("student_product_id", product.product_id)) return false;
    readOffer(row, product);
    readHolding(row, product);
    row.read("student_product_status", product.status);
    // Shortened only when the row brought a new text; otherwise the field may already hold the
    // short form.
    if (row.read("create_time", product.create_time)) product.create_time = shortDate(product.create_time);
    // Unlike create_time, expiry_date keeps its full text, and the short form gets a field of its
    // own.
    if (row.read("expiry_date", product.expiry_date)) product.expiry_text = shortDate(product.expiry_date);
    return true;
}

bool readOrder(json::View row, OrderItem& order) {
    row.read("student_order_id", order.student_order_id);
    row.read("student_product_id", order.student_product_id);
    row.read("student_order_status", order.student_order_status);
    // Order prices keep their decimals, unlike the package prices above.
    row.read("unit_price", order.unit_price);
    row.read("total_price", order.total_price);
    row.read("paid_course", order.paid_course);
    row.read("free_course", order.free_course);
    row.read("finished_course", order.finished_course);
    row.read("seller_id", order.seller_id);
    row.read("seller_nickname", order.seller_nickname);
    row.read("seller_avatar", order.seller_avatar);
    row.read("effective_date", order.effective_date);
    row.read("expiry_date", order.expiry_date);
    row.read("purchase_date", order.purchase_date);
    row.read("product_id", order.product_id);
    row.read("product_name", order.product_name);
    row.read("course_type_id", order.course_type_id);
    row.read("course_type_name", order.course_type_name);
    row.read("payment_type_id", order.payment_type_id);
    row.read("payment_type_name", order.payment_type_name);
    readTargetTypes(row, order.target_types);
    readCoach(row, "coach_", order.coach);
    readParticipant(row, order.student);
    return true;
}

void readTargetTypes(json::View row, std::map<int, std::string>& names) {
    for (json::View target : row["target_type_list"]) {
        int id = 0;
        std::string name;
        // Both variables start afresh for each target, so an incomplete one cannot borrow from its
        // predecessor. A repeated id takes the later name, and entries already in the map stay.
        if (target.read("target_type_id", id) && target.read("target_type_name", name)) names[id] = name;
    }
}
