/*
 * Report widgets are filled with small sets of data and checked by the sizes and places of their
 * children, the texts they show and the callbacks they make. The bar chart is measured without
 * being shown, while the card, table and settings block are put on the scene so that they can be
 * tapped.
 */
#include <limits>

#include "app/Notifications.h"
#include "tests/ui/WidgetTest.h"
#include "ui/DataFormNode.h"
#include "ui/SimpleSettingsItemNode.h"
#include "ui/cells/BarGraphReportNode.h"
#include "ui/cells/SaleReportNode.h"

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

namespace {

using ReportWidgetsTest = WidgetTest;

TEST_F(ReportWidgetsTest, BarsCompareWithEachOther) {
    constexpr float endless = std::numeric_limits<float>::infinity();
    // Heights run from 40 for the smallest value to 150 for the largest: 3300 lies halfway between
    // 1000 and 5600 and gets 40 + 110 / 2 = 95. Zero gets no height, and where the spread is zero
    // or infinite each bar stays at 40, which avoids a division without a usable result.
    const std::pair<std::vector<float>, std::vector<float>> cases[] = {{{}, {}},
                                                                       {{1000, 3300, 5600}, {40, 95, 150}},
                                                                       {{5600, 0}, {150, 0}},
                                                                       {{7, 7}, {40, 40}},
                                                                       {{1, endless}, {40, 40}}};
    for (const auto& [values, expected] : cases) {
        std::vector<BarGraphItem> items;
        for (const float value : values) items.push_back({.value = value});
        auto* chart = RowNode::create<BarGraphReportNode>("input_white_bg.png", {750, 362});
        chart->setBarGraphList(items, "barimg.png", false);
        std::vector<float> heights;
        for (const auto& child : chart->children()) {
            if (child->name() == "bar") heights.push_back(child->height());
        }
        EXPECT_EQ(heights, expected);
    }
}

TEST_F(ReportWidgetsTest, CardOpensItsChartAndTellsTheList) {
    auto* card = show(RowNode::create<SaleReportNode>("class_item_bg.png", {750, 254}));
    card->setMainReportItem({.title = "销售", .rows = {{.label = "3月", .private_figure = 12.9f}}},
                            SaleReportNode::Mode::compact, false);
    int layouts = 0;
    // The card announces each change of its height so that a list can lay itself out again;
    // opening and closing make two.
    card->observe(notice::refreshShopReportList, [&] { ++layouts; });
    Node* button = showing("销售")->parent()->childNamed("open_close");

    tap(button);
    // The figure 12.9 is cut to 12 and not rounded.
    EXPECT_THAT(texts(), testing::IsSupersetOf({"3月", "12"}));
    EXPECT_GT(showing("销售")->shownRect().y, showing("12")->shownRect().top());
    tap(button);
    EXPECT_THAT(texts(), Not(Contains("3月")));
    EXPECT_EQ(card->height(), 254);
    EXPECT_EQ(layouts, 2);
}

TEST_F(ReportWidgetsTest, TableSkipsUnknownCellsAndReportsLinks) {
    const auto cell = [](int kind, const std::string& text, int tag) {
        return DataFormItem{.tag = tag, .kind = kind, .size = {100.6, 60}, .mainText = {.text = text, .fontSize = 24}};
    };
    auto* table = show(RowNode::create<DataFormNode>("class_item_bg.png", {750, 120}));
    table->setFormTouchName("link");
    table->addFormTouchEventListener(recordTaps());
    table->setFormData(
        {{1, {cell(DataFormKind_header, "一二三四五六", 1), cell(9, "无", 2), cell(DataFormKind_value, "12", 3)}},
         {2, {cell(DataFormKind_link, "详情", 4)}}});
    EXPECT_THAT(texts(), ElementsAre(testing::EndsWith("..."), "12", "详情"));
    // Header and value, 60 points each, fill the 120 of the table, so the value reaches the bottom
    // only if the unknown kind 9 takes no space.
    EXPECT_EQ(table->childTagged(3)->frame().y, 0);
    // The second group stands to the right of the first. Its edge at 200 and not 201.2 shows that
    // a width of 100.6 counts as 100.
    EXPECT_NEAR(table->childTagged(4)->frame().right(), 200, 0.01);
    tapText("12");
    tapText("详情");
    EXPECT_THAT(tapped, ElementsAre("link"));
}

TEST_F(ReportWidgetsTest, SettingsBlockGrowsByARowForEachTitle) {
    auto* block = show(RowNode::create<SimpleSettingsItemNode>("class_item_bg.png", {750, 100}));
    int row = -1;
    block->setButtonTouchName("setting");
    block->addButtonTouchEventListener([&](Node* sender, TouchPhase) { row = sender->tag(); });
    // There are fewer values than titles, and the rows without one show their title alone.
    block->setTitleValueMap({"一", "二", "三"}, {"甲"}, true);
    EXPECT_THAT(texts(), ElementsAre("一", "甲", "二", "三"));
    tapText("三");
    // The sender's tag is the row's index from 0, and the last row is the lowest, its middle 50
    // points above the bottom of the block.
    EXPECT_EQ(row, 2);
    EXPECT_EQ(block->childTagged(row)->y(), 50);
}

}  // namespace
