/*
 * Feeds small JSON texts and hand-built records to the model's row readers and checks what they
 * keep, drop or fill in. In most tests a json::Document parses the text, readRows or a single
 * reader turns its root into records, and the expectations compare fields with values worked out
 * by hand. Some readers are run on a record that already holds data, because a reload refreshes
 * records in place. The remaining tests cover list size and memory, lookup by id, and the totals
 * of reports.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "model/Courses.h"
#include "model/IdIndex.h"
#include "model/Reports.h"
#include "model/Rows.h"
#include "model/Shop.h"
#include "platform/engine/Format.h"

using testing::ElementsAre;

TEST(Model, MemberRowsNeedAnIdAndBothLessonCounts) {
    const json::Document rows(R"([{"student_id": 1, "total_course": 10, "finished_course": 3},
        {"student_id": "2"}, null, {"student_id": 3, "total_course": 10, "student_target_score": null}])");
    const auto students = readRows(rows.root(), readStudent);
    ASSERT_EQ(students.size(), 2u);
    EXPECT_EQ(students[0].remaining_course, 7);
    // The row of student 3 sends a total of 10 but no finished count, so the total stays 0; one
    // count alone would give a wrong remainder.
    EXPECT_EQ(students[1].total_course, 0);
    EXPECT_EQ(students[1].student_target_score, StudentItem::noTarget);
}

TEST(Model, ReadingRowsReservesForNoMoreThanTheLargestLegitimateList) {
    // Past the largest list, zeros would have reserved a record for each before reading any.
    std::string zeros(2 * (replies::mostRows + 1) + 1, ',');
    // Zeros at the odd places, commas at the even ones, then brackets over both ends: for a limit
    // of 1 the five characters become [0,0], one element more than the limit.
    for (std::size_t i = 1; i < zeros.size(); i += 2) zeros[i] = '0';
    zeros.front() = '[';
    zeros.back() = ']';
    const json::Document rows(zeros);
    ASSERT_EQ(rows.root().size(), replies::mostRows + 1);
    std::vector<StudentItem> students;
    readRows(rows.root(), students, readStudent);
    EXPECT_TRUE(students.empty());
    // A number is no row, so the list ends empty either way; only its capacity shows what was
    // reserved.
    EXPECT_LE(students.capacity(), replies::mostRows);
}

TEST(Model, TheLargestStudioWithRowsAThirdLongerStaysWithinTheLimitsOfItsList) {
    // A member row as the server sends it, about 290 bytes and 13 members, and 4 more of about 25 bytes each.
    constexpr std::size_t members = 100'000;
    std::string reply = R"({"code":0,"data":{"rows":[)";
    for (std::size_t id = 1; id <= members; ++id) {
        // The id padded to eight digits keeps each account at eleven characters, so that rows
        // differ in length only by the digits of student_id.
        reply += (id > 1 ? "," : "") + engine::format(R"({"student_id":%zu,"account":"139%08zu","nickname":"宋紫萱",)"
                                                      R"("avatar":"","sex":2,"student_body_quantity":1,)",
                                                      id, id);
        reply += R"("student_target_score":2350,"student_products":1,"total_course":12,"finished_course":0,)"
                 R"("student_status":1,"last_finished_course_time":"","last_finished_product_time":"2026-11-24",)"
                 R"("remark_one":"abcdefghijkl","remark_two":"abcdefghijkl","remark_three":"abcdefghijk",)"
                 R"("remark_four":"abcdefghijk"})";
    }
    reply += "]}}";
    // 38 MiB over 100,000 members is more than 398 bytes a row; a shortened row fails here instead
    // of weakening the test unnoticed.
    ASSERT_GT(reply.size(), std::size_t{38} << 20);

    // Counted with names and values apart, a row of 17 members is 35 values, so the whole reply
    // comes to about 3.5 million.
    const json::Document document(reply, replies::studio.json);
    ASSERT_EQ(document.refusal(), json::Refusal::none);
    EXPECT_LT(reply.size(), replies::studio.bytes);
    EXPECT_EQ(readRows(document["data"]["rows"], readStudent).size(), members);
}

TEST(Model, IdIndexFindsTheRecordWhateverBecameOfTheList) {
    struct Row {
        int id;
        char name;
    };
    std::vector<Row> rows{{1, 'a'}, {2, 'b'}, {3, 'c'}};
    IdIndex<Row> index(&Row::id);
    const auto nameOf = [&](int id) {
        // The row found lies in the list itself, so its name is copied out before the list changes
        // again; '-' stands for no row.
        const Row* row = index.find(rows, id);
        return row ? row->name : '-';
    };
    // Looked up before any change, so that the later lookups meet an index that has already served
    // another order.
    EXPECT_EQ(nameOf(1), 'a');

    std::ranges::reverse(rows);
    EXPECT_EQ(nameOf(1), 'a');
    EXPECT_EQ(nameOf(3), 'c');

    // A reload, in which one place holds another member and another is past the end.
    rows = {{3, 'd'}, {4, 'e'}};
    EXPECT_EQ(nameOf(1), '-');
    EXPECT_EQ(nameOf(4), 'e');
    EXPECT_EQ(nameOf(2), '-');

    // Student 3 moves from place 0 to place 2, and id 4 now stands at places 1 and 3: the first of
    // the two is the one found.
    rows.insert(rows.begin(), {{7, 'f'}, {4, 'g'}});
    EXPECT_EQ(nameOf(3), 'd');
    EXPECT_EQ(nameOf(4), 'g');
}

TEST(Model, ProfileTakesItsOwnMeasurementsOrTheLastOfItsHistory) {
    StudentItem student;
    readStudentInfo(json::Document(R"({"height": 170, "weight": 60})").root(), student);
    EXPECT_EQ(student.weight_text, "60.0");
    // The same record is read again: the last entry of the history replaces the weight, while the
    // height, which this text lacks, stays.
    readStudentInfo(json::Document(R"({"body": [{"weight": 61}, {"weight": 62.5}]})").root(), student);
    EXPECT_EQ(student.weight_text, "62.5");
    EXPECT_EQ(student.height_text, "170");
}

TEST(Model, CourseShowsBookedOrRealTimes) {
    const struct {
        CourseTimes times;
        int status;
        std::string held, clock;
    } cases[] = {
        {CourseTimes::booked, 2, "2019-03-05 09:30:00", "08:07"},
        {CourseTimes::heldIfFinished, 2, "2019-03-05 09:30:00", "09:30"},
        {CourseTimes::heldIfFinished, 1, "2019-03-05 09:30:00", "08:07"},
        {CourseTimes::heldIfFinished, 2, "", "08:07"},
        {CourseTimes::held, 1, "2019-03-05 09:30:00", "09:30"},
    };
    // The real time shows for status 2 under heldIfFinished and for any status here under held; an
    // empty real time falls back to the booked 08:07.
    for (const auto& [times, status, held, clock] : cases) {
        const json::Document rows(R"([{"course_id": 1, "course_bespeak_begin_time": "2019-03-05 08:07:00",)"
                                  R"("course_status": )" +
                                  std::to_string(status) + R"(, "course_begin_time": ")" + held + R"("}])");
        const StudentClassItem course = readRows(rows.root(), readCourse, times).at(0);
        EXPECT_EQ(course.begin_clock, clock);
        EXPECT_EQ(course.dayKey(), "2019-03-05");
        // The day as one number: 2019 * 10000 + 3 * 100 + 5.
        EXPECT_EQ(course.date_number, 20190305);
    }
}

TEST(Model, ParticipantIsRefreshedNotRepeated) {
    StudentClassItem course;
    course.course_student_list.push_back({.student_id = 7, .letter = "Z"});
    const json::Document row(R"({"course_id": 1, "course_student_list": [
        {"student_id": 8}, {"student_id": 7, "student_get_score": 41.9}]})");
    readCourse(row.root(), course, CourseTimes::booked);
    course.removeStudent(9);
    // Student 7 is matched by id and keeps the first place and the letter, student 8 is added, and
    // removing the absent 9 changes nothing. The score 41.9 is cut to 41.
    ASSERT_EQ(course.course_student_list.size(), 2u);
    EXPECT_EQ(course.course_student_list[0].student_get_score, 41);
    EXPECT_EQ(course.course_student_list[0].letter, "Z");
}

TEST(Model, MovementKeepsItsFivePlacesWhenKeysAreMissing) {
    const json::Document rows(R"([{"course_movement_id": 1, "movement_id": 12, "weight": 20}])");
    const ClassDataItem plan{.movements = readRows(rows.root(), readPlanMovement)};
    // Each missing key leaves a "0" in its own place, so the weight stays fifth.
    EXPECT_THAT(plan.movementRows(), ElementsAre(ElementsAre("0", "12", "0", "0", "20.0")));
}

TEST(Model, ShopAddressMustBeComplete) {
    const json::Document rows(R"([
        {"shop_id": 1, "province": "P", "city": "C", "district": "D", "town": "T", "address": "A"},
        {"shop_id": 2, "province": "P", "city": "C", "district": "D", "address": "A"}])");
    const auto shops = readRows(rows.root(), readShop);
    // The town is left out of the text, yet without it the second shop gets no address at all.
    EXPECT_EQ(shops.at(0).shop_address, "P-C-D-A");
    EXPECT_EQ(shops.at(1).shop_address, "");
}

TEST(Model, ReportTotalIsTheLastRowWithoutTrials) {
    MainReportItem report;
    report.finishReportItem(false, true);
    EXPECT_EQ(report.total, "0");
    report.rows = {{.private_figure = 100},
                   {.private_figure = 1.5,
                    .group_figure = 2,
                    .trial_figure = 7,
                    .time_venues_figure = .25,
                    .time_private_figure = 1}};
    report.finishReportItem(false, true);
    // Only the last row counts: 1.5 + 2 + 0.25 + 1 = 4.75, without the 7 of trials or the 100 of
    // the row before.
    EXPECT_EQ(report.total, "4.75");
    report.finishReportItem(false, false);
    // The same 4.75 without its cents is cut to 4, not rounded to 5.
    EXPECT_EQ(report.total, "4");
}

TEST(Model, AmountsKeepTheirCentsFarAboveAHundredThousand) {
    // From 131072 on, a float moves in steps of 1/64, wider than a cent: 131072.01 would come out
    // as 131072.02. These amounts fail if any field on their way is narrowed to float.
    const json::Document row(R"({"total_price": 199999.99, "unit_price": 150000.01, "course_unit_price": 131072.01,
        "total_income": 987654.32, "date": "2019-03-01", "private_order_income": 100000.01,
        "group_order_income": 99999.98})");
    StudentClassItem sale;
    readOrderAsClass(row.root(), sale);
    OrderItem order;
    readOrder(row.root(), order);
    ShopReportItem period;
    readPeriod(row.root(), period);
    // readMonths takes a list, so the row is written out again and wrapped in brackets; its total
    // is 100000.01 + 99999.98.
    const json::Document months("[" + row.root().text() + "]");
    const ReportItem month = readMonths(months.root(), true).at(0);

    const std::pair<double, const char*> amounts[] = {
        {sale.total_price, "199999.99"},
        {sale.unit_price, "150000.01"},
        {sale.course_student_list.at(0).course_unit_price, "131072.01"},
        {order.total_price, "199999.99"},
        {order.unit_price, "150000.01"},
        {period.total_income, "987654.32"},
        {month.private_figure, "100000.01"},
        {month.total(), "199999.99"},
    };
    for (const auto& [amount, text] : amounts) EXPECT_EQ(figureText(amount, true), text);
}
