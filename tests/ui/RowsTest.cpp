#include "tests/ui/WidgetTest.h"
#include "ui/AddSearchItemNode.h"
#include "ui/AddTargetRulerNode.h"
#include "ui/cells/BodyDataItemNode.h"
#include "ui/cells/CircleProgressNode.h"
#include "ui/cells/LineProgressNode.h"

using testing::Contains;
using testing::ElementsAre;

namespace {

class RulerTest : public WidgetTest {
protected:
    RulerTest() {
        ruler->setMinMaxValue(30, 150);
        ruler->addListener([this] { rests.push_back(ruler->getNumber()); });
    }

    AddTargetRulerNode* ruler = show(RowNode::create<AddTargetRulerNode>("class_item_bg.png", {750, 350}));
    const float unit = engine::textures::load("ruler_bg.png")->size().width;
    std::vector<std::string> rests;
};

TEST_F(RulerTest, OnePictureIsOneUnit) {
    ruler->setNumber("65.5kg");
    wait(0.1);
    EXPECT_EQ(ruler->getNumber(), "65.5kg");
    dragSlowly({600, 550}, {600 - 1.1 * unit, 550});
    EXPECT_EQ(ruler->getNumber(), "66.6");
}

// The screen asks for a score whenever the ruler rests, so the value that it hears of must be the one shown.
TEST_F(RulerTest, EachRestOnAnotherValueIsHeardOfWithTheValueShown) {
    struct Case {
        const char* what;
        float travel;  ///< In units, to the left.
        double seconds;
        double still;  ///< With the finger held still before the release, which then starts no fling.
        bool heard;
    };
    for (const Case& release : {
             Case{"a release at rest", 1.1f, 1, 0.6, true},
             Case{"a fling", 0.5f, 0.05, 0, true},
             Case{"a tap", 0, 0.1, 0, false},
             Case{"a release at rest within a tenth", 0.04f, 1, 0.6, false},
         }) {
        SCOPED_TRACE(release.what);
        ruler->setNumber("65.5");
        const Vec2 to(600 - release.travel * unit, 550);
        pull({600, 550}, to, release.seconds);
        wait(release.still);
        stage.touchEnded(to);
        wait(6);  // A fling glides for seconds.
        if (release.heard) {
            EXPECT_THAT(rests, ElementsAre(ruler->getNumber()));
            EXPECT_NE(ruler->getNumber(), "65.5");
        } else {
            EXPECT_TRUE(rests.empty());
        }
        rests.clear();
    }
}

TEST_F(RulerTest, PullingPastAnEndShowsThatEnd) {
    for (const auto& [start, travel, end] :
         {std::tuple{"30.5", 350, "30.0"}, {"149.5", -350, "150.0"}, {"--", 1, "30.0"}}) {
        ruler->setNumber(start);
        pull({375, 550}, Vec2(375 + travel, 550));
        EXPECT_EQ(ruler->getNumber(), end);
        stage.touchEnded(Vec2(375 + travel, 550));
        wait(1);
        EXPECT_THAT(std::exchange(rests, {}), ElementsAre(end));
    }
}

using RowsTest = WidgetTest;

TEST_F(RowsTest, ARowNeedsItsBackground) {
    EXPECT_FALSE(RowNode::create<AddSearchItemNode>("missing.png", {750, 120}));
}

TEST_F(RowsTest, TheSearchBarStartsEachSearchEmpty) {
    auto* bar = show(RowNode::create<AddSearchItemNode>("main_btn_bg.png", {750, 120}));
    const auto toggle = [bar](Node* sender, TouchPhase phase) {
        if (phase == TouchPhase::ended) bar->setSearchState(sender->name() == "search");
    };
    bar->setSearchCallback("search", toggle);
    bar->setCancelCallback("cancel", toggle);

    for (const char* word : {"深蹲", "卧推"}) {
        tapText("搜索");
        ASSERT_TRUE(EditBox::focused());
        EditBox::focused()->insertText(word);
        EXPECT_THAT(texts(), ElementsAre("完成", word));
        tapText("完成");
        EXPECT_FALSE(EditBox::focused());
    }
}

TEST_F(RowsTest, TheRingShowsItsCountOnArrivalAndALaterCallTakesOver) {
    auto* ring = show(CircleProgressNode::create());
    ring->setClasses(3, 5, true);
    wait(1.9);
    EXPECT_THAT(texts(), Contains("X"));
    wait(0.2);
    EXPECT_THAT(texts(), Contains("3"));
    ring->setClasses(1, 5, true);
    ring->setClasses(0, 0, false);
    wait(3);
    EXPECT_THAT(texts(), Contains("0"));
}

TEST_F(RowsTest, TheBarIsNeverOverfullNorEmptyOnceBegun) {
    auto* bar = show(LineProgressNode::create());
    bar->initContentView();
    const Node* track = bar->children().front();
    const Node* fill = track->children().front();
    for (const auto& [value, total, width] : {std::tuple{1, 1000, 2.0f}, {12, 10, track->width()}, {0, 0, 0}}) {
        bar->setSource(value, total);
        EXPECT_EQ(fill->width(), width);
        EXPECT_THAT(texts(), ElementsAre(format("%d/%d", value, total)));
    }
}

// Each row is drawn over the one above it, so that a rule along its bottom must lie wholly inside it to show at every
// scale that a window is fitted to: centred on the edge, it falls into the row below wherever the edge lies past the
// middle of a pixel.
TEST_F(RowsTest, EveryRowKeepsItsBottomRuleAtEveryScale) {
    for (const float scale : {0.9655f, 0.9f, 0.75f, 0.5f}) {
        SCOPED_TRACE(scale);
        scene->removeAllChildren();
        // As a window fitted to a smaller display shows the rows of a list, from a place that is not on whole pixels.
        Node* shown = scene->addChild(Node::create());
        shown->setScale(scale);
        shown->setPosition({0.3f, 0.6f});
        constexpr int rows = 8;
        for (int i = 0; i < rows; ++i) {
            auto* row = RowNode::create<BodyDataItemNode>("student_item_bg.png", {750, 112});
            row->setAnchor(anchor::bottomLeft);
            row->setPosition({0, 112.0f * (rows - 1 - i)});
            shown->addChild(row);
        }
        const engine::Image frame = stage.capture().value();
        const int x = 300;
        for (int i = 1; i < rows; ++i) {
            const float edge = 0.6f + scale * 112 * i;
            bool ruled = false;
            for (int y = int(edge) - 2; y <= int(edge) + 2; ++y) {
                ruled = ruled || frame.at(x, frame.height - 1 - y) == color::rule;
            }
            EXPECT_TRUE(ruled) << "no rule along the bottom of the row above " << edge;
        }
    }
}

}  // namespace
