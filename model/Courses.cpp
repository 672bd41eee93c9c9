/*
 * Turns server rows into class, plan and order records and keeps their derived fields in step. A
 * course row goes through readCourse, which picks booked or held times by the status, lets the
 * setters derive clocks and date parts, and merges participants by id. A plan movement holds
 * numbers beside the texts in `values`; readPlanMovement uses the setters so that both agree, and
 * movementRows hands the texts out. An order fills the same record as a class by its own path,
 * with dates in place of clocks.
 */
#include "model/Courses.h"

#include <algorithm>
#include <utility>

#include "model/DateTime.h"
#include "model/Rows.h"
#include "platform/engine/Format.h"

namespace {

auto findStudent(std::vector<StudentItem>& students, int id) {
    return std::ranges::find(students, id, &StudentItem::student_id);
}

// With heldIfFinished, a finished class still falls back to the booked time when the held one is
// an empty text. Begin and end are chosen separately, so one can be held and the other booked.
json::View pickTime(json::View booked, json::View held, CourseTimes times, int status) {
    if (times == CourseTimes::held) return held;
    const bool wasHeld = status == CourseStatus_finished && !held.asString().empty();
    return times == CourseTimes::heldIfFinished && wasHeld ? held : booked;
}

// Needs course_status to be filled in already, because the choice of times depends on it. A time
// that can't be read leaves the fields derived from it as they were.
void readTimes(json::View row, StudentClassItem& course, CourseTimes times) {
    std::string text;
    if (pickTime(row["course_bespeak_begin_time"], row["course_begin_time"], times, course.course_status).get(text)) {
        course.set_ocourse_bespeak_begin_time(text);
        // The setter has to run first, since it supplies the parts. The parts 2019, 3 and 5 give
        // 20190000 + 300 + 5 = 20190305, a number that grows with the date.
        course.day_label = engine::format("%d.%d.%d", course.year, course.month, course.day);
        course.date_number = course.year * 10000 + course.month * 100 + course.day;
    }
    if (pickTime(row["course_bespeak_end_time"], row["course_end_time"], times, course.course_status).get(text)) {
        course.set_ocourse_bespeak_end_time(text);
    }
}

}  // namespace

// The text is kept as given, while parts that can't be parsed from it become 0. day_label and
// date_number are derived in readTimes, not here.
void StudentClassItem::set_ocourse_bespeak_begin_time(const std::string& text) {
    const DateTime time = DateTime::parse(text);
    course_bespeak_begin_time = text;
    begin_clock = time.clock();
    begin_minute = time.minuteOfDay();
    year = time.year;
    month = time.month;
    day = time.day;
}

void StudentClassItem::set_ocourse_bespeak_end_time(const std::string& text) {
    const DateTime time = DateTime::parse(text);
    course_bespeak_end_time = text;
    end_clock = time.clock();
    end_minute = time.minuteOfDay();
}

// A known student keeps the class results already stored, because replaceItem carries them over; a
// new one is copied whole.
int StudentClassItem::pushStudentItem(const StudentItem& student) {
    const auto known = findStudent(course_student_list, student.student_id);
    if (known == course_student_list.end()) {
        course_student_list.push_back(student);
        return 0;
    }
    known->replaceItem(student);
    return 1;
}

int StudentClassItem::addStudentItem(const ProductItem& product, int) {
    const auto found = findStudent(course_student_list, product.student_id);
    // Settled before emplace_back, which may move the vector's storage and leave `found` invalid.
    const bool known = found != course_student_list.end();
    StudentItem& student = known ? *found : course_student_list.emplace_back();
    student.student_id = product.student_id;
    student.student_nickname = product.student_nickname;
    student.student_avatar = product.student_avatar;
    student.student_sex = product.student_sex;
    student.student_product_id = product.student_product_id;
    return known ? 1 : 0;
}

void StudentClassItem::removeStudent(int studentId) {
    const auto found = findStudent(course_student_list, studentId);
    if (found != course_student_list.end()) course_student_list.erase(found);
}

// Builds a fresh record and carries over only the fields named here, so a new field is reset
// unless it is added to this list.
void StudentClassItem::clearAllItem() {
    StudentClassItem cleared;
    cleared.student_order_status = student_order_status;
    cleared.unit_price = unit_price;
    cleared.total_price = total_price;
    cleared.paid_course = paid_course;
    cleared.free_course = free_course;
    cleared.payment_type_id = payment_type_id;
    cleared.payment_type_name = std::move(payment_type_name);
    *this = std::move(cleared);
}

std::string StudentClassItem::dayKey() const {
    // The zero padding makes keys with four-digit years sort as text in date order.
    return course_bespeak_begin_time.empty() ? std::string() : engine::format("%d-%02d-%02d", year, month, day);
}

void ClassInfoItem::setIds(int trainingId, int movementId) {
    values[trainingIdPlace] = std::to_string(trainingId);
    values[movementIdPlace] = std::to_string(movementId);
}

void ClassInfoItem::setValue(int amount) {
    value = amount;
    values[valuePlace] = std::to_string(amount);
}

void ClassInfoItem::setRepetition(int sets) {
    repetition = sets;
    values[repetitionPlace] = std::to_string(sets);
}

void ClassInfoItem::setWeight(float load) {
    weight = load;
    // Only the text is rounded: a load of 12.34 is stored as "12.3" here, while `weight` keeps the
    // full number.
    values[weightPlace] = engine::format("%.1f", load);
}

void ClassInfoItem::setUnit(const std::string& text) {
    unit = text;
    unit_type = text == "次" ? UnitType_times : UnitType_other;
}

// Unlike pushStudentItem, a new entry goes through replaceItem too, so it starts with default
// class results and not with those of `student`.
void ClassDataItem::pushStudentDataItemV(const StudentItem& student) {
    const auto known = findStudent(students, student.student_id);
    (known != students.end() ? *known : students.emplace_back()).replaceItem(student);
}

// Each row follows the order of `Place`: training id, movement id, amount, sets, weight.
// Reordering that enum changes what is saved.
std::vector<std::vector<std::string>> ClassDataItem::movementRows() const {
    std::vector<std::vector<std::string>> rows;
    for (const ClassInfoItem& movement : movements) rows.emplace_back(movement.values.begin(), movement.values.end());
    return rows;
}

bool readCourse(json::View row, StudentClassItem& course, CourseTimes times) {
    if (!row.read("course_id", course.course_id)) return false;
    row.read("course_name", course.course_name);
    // Must come before readTimes, which looks at the status to choose between booked and held
    // times.
    row.read("course_status", course.course_status);
    row.read("course_type_id", course.course_type_id);
    row.read("course_type_name", course.course_type_name);
    row.read("need_device", course.need_device);
    row.read("product_id", course.product_id);
    row.read("product_name", course.product_name);
    row.read("product_type_id", course.product_type_id);
    row.read("product_type_name", course.product_type_name);
    readTruncated(row, "course_target_score", course.course_target_score);
    readTruncated(row, "course_get_score", course.course_get_score);
    row.read("course_movement_number", course.course_movement_number);
    readCoach(row, "course_coach_", course.coach);
    readTimes(row, course, times);
    // A student id that occurs twice refreshes the first entry in its place, so the list holds one
    // entry per id.
    for (const StudentItem& student : readRows(row["course_student_list"], readParticipant)) {
        course.pushStudentItem(student);
    }
    return true;
}

bool readPlanMovement(json::View row, ClassInfoItem& movement) {
    if (!row.read("course_movement_id", movement.course_movement_id)) return false;
    row.read("training_name", movement.training_name);
    row.read("movement_name", movement.movement_name);
    row.read("interval", movement.interval);
    row.read("max", movement.max);
    row.read("weight_unit", movement.weight_unit);
    row.read("weight_interval", movement.weight_interval);
    row.read("max_weight", movement.max_weight);
    if (std::string unit; row.read("unit", unit)) movement.setUnit(unit);
    // The two ids have no number field of their own in the movement; their texts in `values` are
    // the only copy. A missing id leaves the earlier text.
    if (int id = 0; row.read("training_id", id)) movement.values[ClassInfoItem::trainingIdPlace] = std::to_string(id);
    if (int id = 0; row.read("movement_id", id)) movement.values[ClassInfoItem::movementIdPlace] = std::to_string(id);
    // The current number is the fallback for all three, and the setters run in any case, so number
    // and text agree even when the row lacks the key.
    movement.setValue(row["value"].asInt(movement.value));
    movement.setRepetition(row["repetition"].asInt(movement.repetition));
    movement.setWeight(row["weight"].asFloat(movement.weight));
    return true;
}

bool readOrderAsClass(json::View row, StudentClassItem& item) {
    row.read("student_order_id", item.course_id);
    row.read("student_order_status", item.student_order_status);
    row.read("product_id", item.product_id);
    row.read("product_name", item.product_name);
    row.read("course_type_id", item.course_type_id);
    row.read("course_type_name", item.course_type_name);
    row.read("unit_price", item.unit_price);
    row.read("total_price", item.total_price);
    row.read("paid_course", item.paid_course);
    row.read("free_course", item.free_course);
    row.read("payment_type_id", item.payment_type_id);
    row.read("payment_type_name", item.payment_type_name);
    row.read("seller_id", item.seller_id);
    row.read("seller_nickname", item.seller_nickname);
    row.read("seller_avatar", item.seller_avatar);
    // The clock takes the whole purchase date as its text. The begin setter is bypassed, so
    // begin_minute, year, month and day are not derived for an order.
    if (row.read("purchase_date", item.begin_clock)) item.course_bespeak_begin_time = item.begin_clock;
    if (row.read("expiry_date", item.end_clock)) item.course_bespeak_end_time = item.end_clock;
    readTargetTypes(row, item.target_type_list);
    readCoach(row, "coach_", item.coach);
    // Leaves exactly one participant for the buyer: an empty list gains a default one, and a
    // longer list loses all but its first.
    item.course_student_list.resize(1);
    return readParticipant(row, item.course_student_list.front());
}
