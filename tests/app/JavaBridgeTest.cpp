/*
 * Plays the Java side of the app: some tests read the messages that the app sends to Java, others
 * send Java's answers and listen for the notices that follow. Another group checks the sorting of
 * people by the pronunciation of their names, which gives each person a letter to be listed under.
 * Lists are loaded several times over there, because an order that was worked out before may be
 * reused and must not carry old rows into a new reply.
 */
#include <map>
#include <thread>
#include <tuple>

#include "app/JavaMgr.h"
#include "platform/engine/Format.h"
#include "platform/engine/Texture.h"
#include "tests/app/CoreTest.h"

using namespace testing;
using JavaBridgeTest = CoreTest;

TEST_F(JavaBridgeTest, PickersSendTheirListsAsJsonAndStopTheFrameLoop) {
    // The quote and the emoji check the escaping: the name list must come out as valid JSON text
    // inside the message.
    logic().showListPicker({3, -1}, {"甲\"😀", "乙"}, 7, "Picked", 1);
    logic().showMultListPicker({"8"}, {{"00", "30"}}, "Picked", 1, 2, 3, 4, ":", 5);
    logic().showBirthPicker("2000-01-02", "Picked", true);
    // The loop stays stopped until Java answers the picker.
    EXPECT_FALSE(stage.isRunning());

    const json::Document sent = messages();
    // A list is a JSON text inside the JSON message, so it is read with asString() and compared as
    // text; numbers and flags such as the 1 of defIdx arrive as texts as well.
    const auto params = [&](std::size_t index) { return sent.root()[index]["params"]; };
    EXPECT_EQ(params(0)["vkeyList"].asString(), R"({"vkeyList":[3,-1]})");
    EXPECT_EQ(params(0)["vValueList"].asString(), R"({"vValueList":["甲\"😀","乙"]})");
    EXPECT_EQ(params(0)["defIdx"].asString(), "1");
    EXPECT_EQ(params(1)["vValueList"].asString(), R"({"vValueList":[["00","30"]]})");
    EXPECT_EQ(params(2)["limit"].asString(), "1");
}

TEST_F(JavaBridgeTest, EveryPickerAnswerStartsTheLoopAndOnlyASoundOneIsPosted) {
    for (const char* name : {"Picked", "UpdateGender", "UpdateAddress"}) listen(name);
    // An empty list of notices marks an answer that is dropped although it still restarts the
    // loop. Action 104 wants a number and refuses the text "2", while 10003 takes the number that
    // its text begins with: "2人" gives 2 and "x" gives 0.
    const struct {
        int action;
        const char* data;
        std::vector<std::string> heard;
    } cases[] = {
        {104, R"({"msgName":"Picked","select1":2})", {"Picked:2"}},
        {104, R"({"msgName":"Picked","select1":"2"})", {}},
        {104, "{", {}},
        {105, R"({"msgName":"Picked","time":"1|2"})", {"Picked:1|2"}},
        {105, R"({"msgName":null,"time":"1|2"})", {}},
        {10001, R"({"msgName":"Picked","date":"2024-05-06"})", {"Picked:2024-05-06"}},
        {10001, R"({"msgName":"Picked"})", {}},
        {10002, "省-市-区", {"UpdateAddress:省-市-区"}},
        {10003, "2人", {"UpdateGender:2"}},
        {10003, "x", {"UpdateGender:0"}},
        {6, "Picked", {"Picked"}},
        {6, "", {}},
    };
    for (const auto& [action, data, heard] : cases) {
        SCOPED_TRACE(data);
        logic().showAddressPicker();
        // An action that answers no picker must leave the loop stopped.
        java(4711, data);
        EXPECT_FALSE(stage.isRunning());
        java(action, data);
        EXPECT_TRUE(stage.isRunning());
        EXPECT_EQ(takeHeard(), heard);
    }
}

TEST_F(JavaBridgeTest, NamesAreSortedByPronunciation) {
    // The coach with the ID 1 comes twice and is listed once.
    std::vector<CoachItem> coaches = {
        {.coach_id = 1, .nickname = "张伟"}, {.coach_id = 2, .nickname = "李娜"}, {.coach_id = 1, .nickname = "张伟"}};
    logic().sortUserList(coaches);
    EXPECT_THAT(coaches, ElementsAre(AllOf(Field(&CoachItem::coach_id, 2), Field(&CoachItem::letter, "L")),
                                     AllOf(Field(&CoachItem::coach_id, 1), Field(&CoachItem::letter, "Z"))));
}

TEST_F(JavaBridgeTest, AListIsReorderedInPlaceThroughEveryCycle) {
    // In name order the places run 2, 6, 4, 3, 1, 0, 5: a cycle of six, and one that stays.
    const std::pair<int, const char*> people[] = {{1, "赵六"}, {2, "王五"}, {3, "安琪"}, {4, "李四"},
                                                  {5, "陈一"}, {6, "123"},  {7, "Bob"}};
    // Place 0 takes from 2, 2 from 4, 4 from 1, 1 from 6, 6 from 5 and 5 from 0, while 3 stays.
    // "123" starts with no letter, so it goes last under #.
    std::vector<StudentItem> students;
    for (const auto& [id, name] : people) students.push_back({.student_id = id, .student_nickname = name});
    logic().sortUserList(students);
    std::vector<std::pair<int, std::string>> sorted;
    for (const StudentItem& student : students) sorted.emplace_back(student.student_id, student.letter);
    EXPECT_THAT(sorted, ElementsAre(Pair(3, "A"), Pair(7, "B"), Pair(5, "C"), Pair(4, "L"), Pair(2, "W"), Pair(1, "Z"),
                                    Pair(6, "#")));
    EXPECT_EQ(students[0].student_nickname, "安琪");
}

TEST_F(JavaBridgeTest, AReloadKeepsTheOrderOfItsNamesAndAnyChangeIsSortedAfresh) {
    using People = std::vector<std::pair<int, const char*>>;
    // In turn, as one list is reloaded: each differs from the one before only where the order must follow.
    const struct {
        const char* change;
        People people;
        std::vector<std::pair<int, std::string>> sorted;
    } reloads[] = {
        {"first", {{1, "赵六"}, {2, "王五"}, {3, "安琪"}}, {{3, "A"}, {2, "W"}, {1, "Z"}}},
        {"unchanged", {{1, "赵六"}, {2, "王五"}, {3, "安琪"}}, {{3, "A"}, {2, "W"}, {1, "Z"}}},
        {"in another order", {{3, "安琪"}, {1, "赵六"}, {2, "王五"}}, {{3, "A"}, {2, "W"}, {1, "Z"}}},
        {"a name", {{3, "安琪"}, {1, "陈一"}, {2, "王五"}}, {{3, "A"}, {1, "C"}, {2, "W"}}},
        {"an id", {{3, "安琪"}, {4, "陈一"}, {2, "王五"}}, {{3, "A"}, {4, "C"}, {2, "W"}}},
        {"one more", {{3, "安琪"}, {4, "陈一"}, {2, "王五"}, {5, "Bob"}}, {{3, "A"}, {5, "B"}, {4, "C"}, {2, "W"}}},
    };
    for (const auto& [change, people, sorted] : reloads) {
        SCOPED_TRACE(change);
        // A new list for each reload, so order and letters come from this call and not from
        // leftovers.
        std::vector<StudentItem> students;
        for (const auto& [id, name] : people) students.push_back({.student_id = id, .student_nickname = name});
        logic().sortUserList(students);
        std::vector<std::pair<int, std::string>> shown;
        for (const StudentItem& student : students) shown.emplace_back(student.student_id, student.letter);
        EXPECT_EQ(shown, sorted);
    }
}

TEST_F(JavaBridgeTest, RowsReadIntoTheLastOrderCarryTheirNewFieldsAndAnyChangeIsSortedAfresh) {
    using Rows = std::vector<std::tuple<int, std::string, std::string>>;
    // In turn, as one list is reloaded, each reply twice. A row is id, name and account; a row with the id 0 has no
    // id, and is skipped. The list is shown as its ids and letters.
    const struct {
        const char* change;
        Rows rows;
        const char* shown;
    } reloads[] = {
        {"first", {{1, "赵六", "a"}, {2, "王五", "b"}, {3, "安琪", "c"}}, "3A 2W 1Z"},
        {"accounts", {{1, "赵六", "x"}, {2, "王五", "y"}, {3, "安琪", "z"}}, "3A 2W 1Z"},
        {"a skipped row", {{1, "赵六", "x"}, {0, "陈一", "q"}, {2, "王五", "y"}, {3, "安琪", "z"}}, "3A 2W 1Z"},
        {"a name", {{1, "赵六", "x"}, {2, "陈一", "y"}, {3, "安琪", "z"}}, "3A 2C 1Z"},
        {"in another order", {{3, "安琪", "z"}, {1, "赵六", "x"}, {2, "陈一", "y"}}, "3A 2C 1Z"},
        {"one more", {{3, "安琪", "z"}, {1, "赵六", "x"}, {2, "陈一", "y"}, {4, "Bob", "w"}}, "3A 4B 2C 1Z"},
        {"none", {}, ""},
    };
    // Declared outside the loop on purpose: readUserList() meets the list in the order that the
    // last reply left.
    std::vector<StudentItem> students;
    for (const auto& [change, rows, shown] : reloads) {
        SCOPED_TRACE(change);
        std::string text;
        std::map<int, std::string> accounts;
        for (const auto& [id, name, account] : rows) {
            // The ID 0 becomes null in the reply, and the comma is left out before the first row.
            text += engine::format(R"(%s{"student_id":%s,"nickname":"%s","account":"%s"})", text.empty() ? "" : ",",
                                   id ? std::to_string(id).c_str() : "null", name.c_str(), account.c_str());
            if (id) accounts[id] = account;
        }
        const json::Document reply("[" + text + "]");
        // The second reading finds the list already in the order of this very reply and must give
        // the same result.
        for (const char* read : {"as it comes", "again"}) {
            SCOPED_TRACE(read);
            logic().readUserList(reply.root(), students);
            std::string order;
            for (const StudentItem& student : students) {
                order += (order.empty() ? "" : " ") + std::to_string(student.student_id) + student.letter;
                // Ties the account to the ID. In the reload "accounts" just this field differs, so
                // a row that kept its old contents would fail here and not in the order.
                EXPECT_EQ(student.account, accounts[student.student_id]);
            }
            EXPECT_EQ(order, shown);
        }
    }
}

// A reply's reader reads and sorts on the network thread, attached to the VM there, while a screen may sort another
// list on the main thread: under ThreadSanitizer, a memo that both touch unguarded is a race.
TEST_F(JavaBridgeTest, ListsAreReadInNameOrderOnAnotherThreadWhileTheMainThreadSortsItsOwn) {
    const json::Document reply(
        R"([{"student_id":1,"nickname":"赵六"},{"student_id":2,"nickname":"王五"},{"student_id":3,"nickname":"安琪"}])");
    const auto shown = [](const std::vector<StudentItem>& students) {
        std::string order;
        for (const StudentItem& student : students) order += std::to_string(student.student_id) + student.letter + " ";
        return order;
    };
    constexpr int rounds = 20;
    // Filled by the reader thread and read after join(), so it needs no lock.
    std::vector<std::string> readThere;
    std::thread reader([&] {
        for (int round = 0; round < rounds; ++round) {
            // The two threads share no list; what they can both touch while sorting lies behind
            // logic().
            std::vector<StudentItem> students;
            logic().readUserList(reply.root(), students);
            readThere.push_back(shown(students));
        }
    });
    for (int round = 0; round < rounds; ++round) {
        std::vector<StudentItem> students = {{.student_id = 5, .student_nickname = "陈一"},
                                             {.student_id = 4, .student_nickname = "Bob"}};
        logic().sortUserList(students);
        EXPECT_EQ(shown(students), "4B 5C ");
    }
    reader.join();
    EXPECT_EQ(readThere, std::vector<std::string>(rounds, "3A 2W 1Z "));
}

TEST_F(JavaBridgeTest, PicturesFromJavaAreAnnounced) {
    // The avatar upload below needs a picture that exists, and a generated QR code serves as one.
    const std::string picture = logic().generateQRCode("hello");
    ASSERT_NE(engine::textures::load(picture), nullptr);

    listen("UpdatePhotoPath");
    listen("RefreshUserAvatar");
    java(ToNativeAction_photoPath, "/a b.jpg", 3);
    java(ToNativeAction_uploadAvatar, picture);
    settle();
    // The photo notice joins the code 3 and the path with a bar. The avatar is announced under a
    // file name made from the user's ID.
    EXPECT_THAT(takeHeard(), ElementsAre("UpdatePhotoPath:3|/a b.jpg",
                                         "RefreshUserAvatar:coach_" + std::to_string(logic().getUserID()) + ".jpg"));
}

TEST(JavaParams, OnlyTextsAndIntegersTravelAsThemselves) {
    // A map, a list or an empty value is replaced by a fixed text, so the contents of a container
    // do not reach Java this way.
    const std::pair<zr::Value, const char*> cases[] = {
        {"甲", "甲"}, {-4, "-4"}, {zr::ValueMap(), "Dictionary"}, {zr::ValueVector(), "Array"}, {{}, "Unknown Object"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(JavaStringArrayUtil::toText(value), text);
}
