#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "base/Json.h"
#include "model/People.h"
#include "model/Products.h"

// The records of classes (courses) and their plans of movements.

/// The state of a course row.
enum CourseStatus : int { CourseStatus_booked = 1, CourseStatus_finished = 2 };

/// Which courses a list request asks for.
enum CourseFilter : int {
    CourseFilter_all = 0,
    CourseFilter_finished = 2,
    CourseFilter_booked = 3,
    CourseFilter_prepared = 4,
};

/// The span of time that a list request asks for; with it goes how many of them from the present one.
enum CoursePeriod : int { CoursePeriod_any = 0, CoursePeriod_day = 1, CoursePeriod_week = 2 };

/// Whether a movement's amount is counted ("次") or measured in some other unit.
enum UnitType : int { UnitType_times = 1, UnitType_other = 2 };

/// One class with its participants. The order cells show an order in the same record; see `readOrderAsClass`.
struct StudentClassItem {
    /// Takes "%Y-%m-%d %H:%M:%S" and derives the date, `begin_clock` and `begin_minute`.
    void set_ocourse_bespeak_begin_time(const std::string& text);
    /// Takes the same form and derives `end_clock` and `end_minute`.
    void set_ocourse_bespeak_end_time(const std::string& text);

    /// Refreshes the participant with the same id and returns 1, or appends the student and returns 0.
    int pushStudentItem(const StudentItem& student);
    /// The same for the holder of a package, of whom only name, avatar, sex and package are taken.
    int addStudentItem(const ProductItem& product, int unused = 0);
    void removeStudent(int studentId);
    /// Back to the defaults, but for an order's status, prices, lesson counts and payment type.
    void clearAllItem();

    /// "2019-03-05": the key of the class's day among the classes by day; empty without a begin.
    std::string dayKey() const;

    int course_id = 0;
    std::string course_name;
    int course_status = 0;
    int course_type_id = CourseType_private;
    std::string course_type_name;
    int need_device = NeedDevice_required;
    int product_id = 0;
    std::string product_name;
    int product_type_id = 0;
    std::string product_type_name;
    int course_target_score = 0;
    int course_get_score = 0;
    int course_movement_number = 0;
    CoachItem coach;
    std::vector<StudentItem> course_student_list;
    bool refreshed = true;  ///< set when a reply refreshes the class

    std::string course_bespeak_begin_time;  ///< the booked begin, or in some lists the real one
    std::string course_bespeak_end_time;
    std::string begin_clock;  ///< "08:07"
    std::string end_clock;
    int begin_minute = 0;  ///< minute of the day
    int end_minute = 0;
    int year = 0;
    int month = 0;  ///< 1 to 12
    int day = 0;
    std::string day_label;  ///< "2019.3.5", for list headers
    int date_number = 0;    ///< 20190305

    // The first student's previous finished class.
    int last_course_id = 0;
    std::string last_course_name;
    std::string last_begin_time;
    std::string last_end_time;
    int last_course_score = 0;

    // As an order.
    int student_order_status = 0;
    double unit_price = 0;
    double total_price = 0;
    int paid_course = 0;
    int free_course = 0;
    int payment_type_id = 0;
    std::string payment_type_name;
    int seller_id = 0;
    std::string seller_nickname;
    std::string seller_avatar;
    std::map<int, std::string> target_type_list;  ///< names of the training targets by id
};

/// One movement of a plan. The setters keep a number and its text in `values` in step.
struct ClassInfoItem {
    /// The places of `values`.
    enum Place { trainingIdPlace, movementIdPlace, valuePlace, repetitionPlace, weightPlace, placeCount };

    void setIds(int trainingId, int movementId);
    void setValue(int amount);
    void setRepetition(int sets);
    void setWeight(float load);
    /// Also derives `unit_type`.
    void setUnit(const std::string& text);

    int course_movement_id = 0;
    std::string training_name;
    std::string movement_name;

    int value = 0;     ///< amount per set
    int interval = 0;  ///< its step
    int max = 0;
    std::string unit;
    int unit_type = 0;

    int repetition = 0;  ///< number of sets
    int repetition_interval = 1;
    int max_repetition = 10;

    float weight = 0;
    float weight_interval = 1;
    float max_weight = 200;
    std::string weight_unit;

    /// The movement as the server takes it.
    std::array<std::string, placeCount> values{"0", "0", "0", "0", "0.0"};
};

/// The participants and the plan of the class that is being edited or taught.
struct ClassDataItem {
    void clearAllData() { *this = {}; }
    /// Refreshes the participant with the same id, or a new one, by `StudentItem::replaceItem`.
    void pushStudentDataItemV(const StudentItem& student);
    /// The `values` of every movement, for saving the plan.
    std::vector<std::vector<std::string>> movementRows() const;

    std::vector<StudentItem> students;
    std::string date_text;   ///< "%Y-%m-%d"
    std::string begin_text;  ///< "%H:%M" in the editors, "%Y-%m-%d %H:%M" in the new course popup
    std::string end_text;
    std::vector<ClassInfoItem> movements;
};

/// Which of a row's two pairs of times a list shows.
enum class CourseTimes {
    booked,
    heldIfFinished,  ///< the real ones where a finished class has them, else the booked ones
    held,
};

/// A row of a course list; false without "course_id". Each student is taken once, in the server's order: sorting them
/// by name is the caller's business.
bool readCourse(json::View row, StudentClassItem& course, CourseTimes times);

/// An element of a course's "movement_list"; false without "course_movement_id".
bool readPlanMovement(json::View row, ClassInfoItem& movement);

/// An order row as the order cells take it: the order's id in `course_id`, the dates of purchase and expiry as begin
/// and end (times and clocks alike), the buyer as the only participant. Never skipped.
bool readOrderAsClass(json::View row, StudentClassItem& item);
