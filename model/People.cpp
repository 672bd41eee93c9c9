/*
 * Fills member and staff records from server rows and merges newer member copies into existing
 * ones. The same member arrives under two sets of keys: lists and profiles use "nickname" and the
 * like, read by readPerson, while courses and orders use "student_nickname", read by
 * readParticipant. Measurements are turned into form texts, where an empty text means that none
 * was given.
 */
#include "model/People.h"

#include <utility>

#include "model/Rows.h"
#include "platform/engine/Format.h"

namespace {

void readPerson(json::View row, StudentItem& student) {
    row.read("student_id", student.student_id);
    row.read("account", student.account);
    row.read("nickname", student.student_nickname);
    row.read("avatar", student.student_avatar);
    row.read("sex", student.student_sex);
}

// Writes only when the key can be read, so a missing measurement keeps its earlier text, while a
// measured 0 becomes "0.0". A weight of 72.46 gives "72.5".
void readMeasure(json::View body, std::string_view key, std::string& text) {
    if (float measure = 0; body.read(key, measure)) text = engine::format("%.01f", measure);
}

}  // namespace

// Works the other way round: the fields to keep are moved from this member into the copy, which
// then replaces the member whole. Everything not named here comes from the copy, even where it
// holds only a default, so a new field that must survive a refresh has to be added.
void StudentItem::replaceItem(StudentItem other) {
    other.letter = std::move(letter);
    other.excellent_exercise_ratio = excellent_exercise_ratio;
    other.course_burned_calorie = course_burned_calorie;
    other.course_unit_price = course_unit_price;
    other.exercise_hr = std::move(exercise_hr);
    other.completion_movement_list = std::move(completion_movement_list);
    *this = std::move(other);
}

bool readStudent(json::View row, StudentItem& student) {
    // Tested before anything is written, so a rejected row leaves the student unchanged.
    if (!row["student_id"].isInt()) return false;
    readPerson(row, student);
    readLessonCounts(row, student);
    row.read("student_products", student.student_products);
    row.read("last_finished_product_time", student.last_finished_product_time);
    row.read("last_finished_course_time", student.last_finished_course_time);
    row.read("student_body_quantity", student.student_body_quantity);
    readTruncated(row, "student_target_score", student.student_target_score);
    return true;
}

void readStudentInfo(json::View data, StudentItem& student) {
    readPerson(data, student);
    data.read("birthday", student.birthday);
    data.read("source", student.source);
    data.read("register_time", student.register_time);
    const json::View history = data["body"];
    // With three elements in "body" the one at index 2 is used. An empty history falls back to the
    // profile itself, which also keeps the index from going below 0.
    readBodyTexts(history.empty() ? data : history[history.size() - 1], student);
}

void readBodyTexts(json::View body, StudentItem& student) {
    // Height is the one measurement kept as a whole number; its text changes only when the key was
    // read.
    if (int height = 0; readTruncated(body, "height", height)) student.height_text = std::to_string(height);
    readMeasure(body, "weight", student.weight_text);
    readMeasure(body, "bfr", student.bfr_text);
    readMeasure(body, "chest", student.chest_text);
    readMeasure(body, "waist", student.waist_text);
    readMeasure(body, "hip", student.hip_text);
    readMeasure(body, "upper_arm", student.upper_arm_text);
    readMeasure(body, "thigh", student.thigh_text);
}

// The constant result lets this serve as a row reader for readRows and as the result of
// readOrderAsClass. A missing key is no reason to drop a participant.
bool readParticipant(json::View row, StudentItem& student) {
    row.read("student_id", student.student_id);
    row.read("student_nickname", student.student_nickname);
    row.read("student_avatar", student.student_avatar);
    row.read("student_sex", student.student_sex);
    row.read("student_product_id", student.student_product_id);
    readTruncated(row, "student_target_score", student.student_target_score);
    readTruncated(row, "student_get_score", student.student_get_score);
    readTruncated(row, "course_get_score", student.course_get_score);
    row.read("course_completion_status", student.course_completion_status);
    row.read("excellent_hr_upper_limit", student.excellent_hr_upper_limit);
    row.read("excellent_hr_low_limit", student.excellent_hr_low_limit);
    readTruncated(row, "excellent_exercise_ratio", student.excellent_exercise_ratio);
    row.read("dangerous_hr_upper_limit", student.dangerous_hr_upper_limit);
    row.read("dangerous_hr_low_limit", student.dangerous_hr_low_limit);
    row.read("course_burned_calorie", student.course_burned_calorie);
    row.read("course_unit_price", student.course_unit_price);
    return true;
}

bool readStaff(json::View row, CoachItem& staff) {
    // Reading the id doubles as the test for a usable row, ahead of all other fields.
    if (!row.read("staff_id", staff.coach_id)) return false;
    row.read("account", staff.account);
    row.read("nickname", staff.nickname);
    row.read("avatar", staff.avatar);
    row.read("birthday", staff.birthday);
    row.read("sex", staff.sex);
    row.read("staff_role", staff.staff_role);
    row.read("age", staff.age);
    return true;
}

// The prefix carries its own trailing underscore: "course_coach_" gives "course_coach_id" for a
// course, and "coach_" gives "coach_id" for an order.
void readCoach(json::View row, const std::string& prefix, CoachItem& coach) {
    row.read(prefix + "id", coach.coach_id);
    row.read(prefix + "nickname", coach.nickname);
    row.read(prefix + "avatar", coach.avatar);
    row.read(prefix + "sex", coach.sex);
}
