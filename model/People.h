#pragma once

#include <string>
#include <vector>

#include "base/Json.h"

// The records of members (students) and staff.

enum Sex : int { Sex_unknown = 0, Sex_male = 1, Sex_female = 2 };

/// Whose picture an avatar file holds.
enum AvatarKind : int { AvatarKind_other = 0, AvatarKind_shop = 1, AvatarKind_coach = 2, AvatarKind_student = 3 };

/// As whom a profile is shown.
enum UserTypeList : int { UserType_manager = 1, UserType_coach = 2 };

enum StaffRole : int { StaffRole_coach = 1, StaffRole_manager = 2 };

/// Whether a member has confirmed a class that was held.
enum CompletionStatus : int { CompletionStatus_open = 1, CompletionStatus_confirmed = 3 };

/// One movement of a class report.
struct movement_data {
    int course_movement_id = 0;
    std::string training_name;
    std::string movement_name;
    std::string unit;
    std::string weight_unit;
    int value = 0;       ///< amount per set
    int repetition = 0;  ///< number of sets
    float weight = 0;
};

/// A member: a row of a member list, or a participant of a class.
struct StudentItem {
    static constexpr int noTarget = -1;

    /// Refreshes this member from a newer copy, but keeps the index letter and the results of a class (exercise ratio,
    /// calories, lesson price, heart rates, completed movements).
    void replaceItem(StudentItem other);

    int student_id = 0;
    std::string account;
    std::string student_nickname;
    std::string letter;          ///< index letter, set when a list is sorted by name
    std::string student_avatar;  ///< URL
    std::string avatar_path;     ///< the downloaded file
    int student_sex = Sex_unknown;
    std::string birthday;  ///< "%Y-%m-%d"
    std::string source;    ///< name of the channel that brought the member
    std::string register_time;
    std::string target_type_name;
    int student_target_score = noTarget;
    int student_get_score = 0;
    bool state_flag = true;  ///< set when a list reply refreshes the row

    // Measurements as the forms show and send them; empty when not given.
    std::string height_text;  ///< cm, "%d"
    std::string weight_text;  ///< kg, "%.01f" like all that follow
    std::string bfr_text;     ///< body fat, %
    std::string chest_text;
    std::string waist_text;
    std::string hip_text;
    std::string upper_arm_text;
    std::string thigh_text;
    int student_body_quantity = 0;  ///< number of recorded measurements

    // Over all of the member's packages.
    int student_products = 0;  ///< number of packages
    int total_course = 0;
    int finished_course = 0;
    int remaining_course = 0;
    std::string last_finished_product_time;
    std::string last_finished_course_time;

    // As a participant of one class.
    int student_product_id = 0;  ///< the package that pays for it
    int course_get_score = 0;
    int course_completion_status = CompletionStatus_open;
    int excellent_hr_upper_limit = 0;
    int excellent_hr_low_limit = 0;
    int excellent_exercise_ratio = 0;
    int dangerous_hr_upper_limit = 0;
    int dangerous_hr_low_limit = 0;
    float course_burned_calorie = 0;
    double course_unit_price = 0;
    std::vector<std::vector<int>> exercise_hr;  ///< heart rates, in segments
    std::vector<movement_data> completion_movement_list;
};

/// A coach or other member of staff.
struct CoachItem {
    void clearAll() { *this = {}; }

    int coach_id = 0;
    std::string account;
    std::string nickname;
    std::string letter;  ///< index letter, set when a list is sorted by name
    std::string avatar;  ///< URL
    std::string birthday;
    int sex = Sex_unknown;
    int staff_role = 0;  ///< a StaffRole; 0 when not known
    int age = 0;
};

/// A row of a member list; false without "student_id".
bool readStudent(json::View row, StudentItem& student);

/// A member's profile, from a look-up or from binding the member to the shop. Measurements come from the profile itself
/// or from the last element of its array "body".
void readStudentInfo(json::View data, StudentItem& student);

/// One measurement, into the member's `..._text` fields.
void readBodyTexts(json::View body, StudentItem& student);

/// A member inside a course, a report or an order, where the keys are "student_nickname" and so on. Never skipped.
bool readParticipant(json::View row, StudentItem& student);

/// A row of a staff list, or a staff profile; false without "staff_id".
bool readStaff(json::View row, CoachItem& staff);

/// The coach that a row names as `prefix` + "id", "nickname", "avatar" and "sex".
void readCoach(json::View row, const std::string& prefix, CoachItem& coach);
