/*
 * A grid of module cells and a block of lesson times are checked by the texts they show and, for
 * the grid, by the taps that reach its callback. The grid is filled through setModuleCellInfo,
 * which a test may call again to see what becomes of the cells already there.
 */
#include "tests/ui/WidgetTest.h"
#include "ui/cells/ModuleCellCollectionNode.h"
#include "ui/cells/TimeDetailNode.h"

using testing::ElementsAre;
using testing::IsSupersetOf;

namespace {

using ModuleCellsTest = WidgetTest;
using TimeDetailNodeTest = WidgetTest;

ModuleCellItem item(const std::string& title, ModuleId id = ModuleId_me, ModuleType type = ModuleType_tappable) {
    return {id, type, title, "icons/check", ""};
}

TEST_F(ModuleCellsTest, FillsRowsOfFourAndReusesItsCells) {
    auto* grid = show(ModuleCellCollectionNode::create(), {0, 400});
    // The item with ModuleId_none takes no place, so "e" is the fifth cell and opens the second
    // row, straight below "a".
    grid->setModuleCellInfo({item("a"), item("none", ModuleId_none), item("b"), item("c"), item("d"), item("e")});
    EXPECT_THAT(texts(), ElementsAre("a", "b", "c", "d", "e"));
    const Node* first = showing("a")->parent();
    const Node* fifth = showing("e")->parent();
    EXPECT_EQ(fifth->x(), first->x());
    EXPECT_LT(fifth->y(), first->y());

    grid->setModuleCellInfo({item("f")});
    EXPECT_THAT(texts(), ElementsAre("f"));
    // The same node now shows "f", so a pointer to a cell stays good across a refill while its
    // content changes.
    EXPECT_EQ(showing("f")->parent(), first);
}

TEST_F(ModuleCellsTest, OnlyATappableModuleAnswersATapThatEndsOnIt) {
    auto* grid = show(ModuleCellCollectionNode::create(), {0, 400});
    grid->setCallback("module", recordTaps());
    grid->setModuleCellInfo({item("on"), item("off", ModuleId_me, ModuleType_none)});
    const Node* cell = showing("on")->parent();

    tap(showing("off")->parent());
    // The touch starts on the tappable cell but ends in the corner of the scene, so it must not
    // count as a tap.
    dragSlowly(cell->pointToScene(cell->center()), {0, 0});
    tap(cell);
    EXPECT_THAT(tapped, ElementsAre("module"));
}

TEST_F(TimeDetailNodeTest, ShowsTheShareOfExercise) {
    auto* block = show(TimeDetailNode::create());
    // (130 - 45) / 130 is 65.4 percent and appears as 66; 130 splits into 2 and 10 by sixties, and
    // 65 into 1min5s.
    block->setTimePercent(45, 130, 65);
    EXPECT_THAT(texts(), IsSupersetOf({"66", "45 分钟", "2", "10", "上节课休息时间：1min5s"}));
    // With a total of 0 there is nothing to divide by, and exactly three of the texts must read 0.
    block->setTimePercent(10, 0, 0);
    EXPECT_THAT(texts(), testing::Contains("0").Times(3));
}

}  // namespace
