// What LogicMgr does without a launched app.

#include "app/LogicMgr.h"

#include <gmock/gmock.h>

using namespace testing;

// Rows go through one loader, so a field missing from one row must fall back to its default, not
// to the value parsed just before it.
TEST(Catalogues, AMovementRowInheritsNothingFromTheRowBefore) {
    LogicMgr state;
    // The temporary Document dies at the end of this statement, so the entries checked below must
    // not refer back into it.
    state.loadMovementList(json::Document(R"({"rows":[
        {"training_id":1,"training_name":"胸","movement_id":2,"movement_name":"俯卧撑","unit":"个","max":50,"default":12,
         "interval":1,"weight_unit":"kg","default_weight":5,"max_weight":80.5,"weight_interval":2.5,"creater_id":9},
        {"training_id":1,"training_name":"胸","movement_id":3,"movement_name":"A跳","unit":"秒","max":60,"default":30,
         "interval":5,"weight_unit":"kg","default_weight":null},
        {"training_id":4}]})")
                               .root());

    const auto& movements = state.movementCatalog.entries;
    // ASSERT stops the test here on a wrong size, since the indexing below would otherwise run out
    // of range.
    ASSERT_THAT(movements, SizeIs(3));
    EXPECT_EQ(movements[0].default_value, 12);
    EXPECT_EQ(movements[0].default_weight, 5);
    // Keywords are split by character, not by byte: the three-character name gives three.
    EXPECT_THAT(movements[0].keywords, SizeIs(3));
    EXPECT_EQ(movements[1].keywords.back().keyword, "跳");
    // The row does say "kg", but with a null default_weight and no max_weight the unit is dropped.
    EXPECT_EQ(movements[1].weight_unit, "");
    EXPECT_EQ(movements[1].creater_id, 0);
    // The incomplete row still takes up an entry, yet even its training_id of 4 is not kept.
    EXPECT_EQ(movements[2].training_id, 0);
    EXPECT_EQ(movements[2].movement_name, "");
}

TEST(Catalogues, SectionsFillAllFiveAndSkipWhatIsIncomplete) {
    LogicMgr state;
    const json::Document sections(R"([
        {"id":"level","name":"难度","data":[{"id":1,"name":"初级","weighted":1},{"id":2,"name":"中级"}]},
        {"id":"movement_list","name":"动作","data":[{"movement_id":5},
            {"movement_id":6,"movement_name":"深蹲","unit":"个","max":50,"default":10,"interval":1}]},
        {"id":"equipment","name":"器械","data":[{"id":7,"name":"哑铃","movements":[6,"x",8]}]},
        {"id":"sport","data":[{"id":1,"name":"无名"}]},
        {"id":"training","name":"部位","data":[{"id":3,"name":"腿","sports":[1],"equipments":[7]}]}])");
    state.loadSportsData(sections.root());

    // Unlike loadMovementList, this loader drops incomplete items: level 2 has no weighted,
    // movement 5 has only its id.
    EXPECT_THAT(state.levelCatalog.entries, ElementsAre(Field(&LevelDataItem::weighted, 1)));
    EXPECT_THAT(state.movementCatalog.entries, ElementsAre(Field(&MovementDataItem::movement_id, 6)));
    // The non-numeric "x" is left out of the id list without costing the whole item.
    EXPECT_THAT(state.equipmentCatalog.entries, ElementsAre(Field(&EquipmentDataItem::movements, ElementsAre(6, 8))));
    // The item itself is complete; its section is what lacks a name.
    EXPECT_THAT(state.sportCatalog.entries, IsEmpty());
    EXPECT_THAT(state.trainingCatalog.entries, ElementsAre(Field(&TrainingDataItem::equipments, ElementsAre(7))));

    // The new rows replace the old ones, and the row whose id is the string "1" is skipped. The
    // catalog keeps the name set by loadSportsData.
    state.loadTrainingList(json::Document(R"({"rows":[{"id":"1","name":"肩"},{"id":2,"name":"背"}]})").root());
    EXPECT_THAT(state.trainingCatalog.entries, ElementsAre(Field(&TrainingDataItem::name, "背")));
    EXPECT_EQ(state.trainingCatalog.name, "部位");

    state.loadSportsData(json::Document("{}").root());
    EXPECT_THAT(state.levelCatalog.entries, IsEmpty());
}

TEST(Schedule, FindsTheFreeTimeAroundAMinute) {
    LogicMgr state;
    // Minutes count from midnight, and the 14:00 lesson is listed before the 9:00 one, so lookups
    // cannot rely on sorted input.
    state.dayClassMap["2024-05-06"] = {{.course_id = 2, .begin_minute = 840, .end_minute = 900},
                                       {.course_id = 1, .begin_minute = 540, .end_minute = 600}};

    EXPECT_EQ(state.getMinutesWithDate(2024, 5, 6, 9, 30, false), 540);
    EXPECT_EQ(state.getMinutesWithDate(2024, 5, 6, 9, 0, true), 600);
    // A lesson's end is exclusive: 10:00 is already free, otherwise false would give the start,
    // 540.
    EXPECT_EQ(state.getMinutesWithDate(2024, 5, 6, 10, 0, false), 600);

    EXPECT_EQ(state.getMaxMinutesWithDate(2024, 5, 6, 9, 0, false, false, 0), 540);
    EXPECT_EQ(state.getMaxMinutesWithDate(2024, 5, 6, 9, 0, false, true, 0), 840);
    // Course 1 is ignored through the last argument, so the next start is 840, and 30 minutes come
    // off it.
    EXPECT_EQ(state.getMaxMinutesWithDate(2024, 5, 6, 8, 0, true, true, 1), 810);
    EXPECT_EQ(state.getMaxMinutesWithDate(2024, 5, 7, 8, 0, true, false, 0), 1350);

    EXPECT_EQ(state.getMinMinutesWithDate(2024, 5, 6, 15, 0, false, false, 0), 900);
    EXPECT_EQ(state.getMinMinutesWithDate(2024, 5, 6, 15, 0, false, true, 0), 600);
    // With course 1 ignored nothing ends before 11:00, so the result falls back to 360, which is
    // 6:00.
    EXPECT_EQ(state.getMinMinutesWithDate(2024, 5, 6, 11, 0, false, true, 1), 360);

    EXPECT_EQ(state.findStudentClassItem("2024-05-06", 1).begin_minute, 540);
    // The addresses are compared because a miss returns the shared editClassItem itself, not a
    // copy.
    EXPECT_EQ(&state.findStudentClassItem("2024-05-06", 3), &state.editClassItem);

    // One hour is added without rolling over to the next date.
    EXPECT_EQ(LogicMgr::getEndTime("2024-05-06 23:15"), "2024-05-06 24:15");
    EXPECT_EQ(LogicMgr::getEndTime(""), "");
    EXPECT_EQ(LogicMgr::calcTimeSpace("2024-01-31 23:59:50", "2024-02-01 00:00:05"), 15);
}

TEST(AddedStudent, IsPutFirstOrMergedIntoTheList) {
    LogicMgr state;
    state.studentList = {{.student_id = 1}};
    state.studentList[0].student_nickname = "李娜";
    state.studentList[0].account = "138";

    state.setAddStudentId(1);
    state.setAddValue(8);
    state.updateAddStudentInfo();
    EXPECT_EQ(state.studentList[0].student_nickname, "李娜");
    // Merging keeps the old nickname when none was set, but the account is overwritten even by an
    // empty value.
    EXPECT_EQ(state.studentList[0].account, "");
    EXPECT_EQ(state.studentList[0].remaining_course, 8);

    state.setAddStudentId(2);
    state.setAddAccount("139");
    state.updateAddStudentInfo();
    // With the pending student cleared, the next update must leave the list unchanged.
    state.clearAllStudentCache();
    state.updateAddStudentInfo();
    ASSERT_THAT(state.studentList, SizeIs(2));
    EXPECT_EQ(state.studentList[0].account, "139");
    // The 8 set for student 1 must not carry over to student 2.
    EXPECT_EQ(state.studentList[0].remaining_course, 0);
}
