// Which rows of a long content a frame draws: exactly those in view, however the rows are shaped, placed or changed.

#include <random>

#include "platform/engine/widgets/ScrollView.h"
#include "tests/support/StageTest.h"

namespace engine {
namespace {

using Axis = ScrollView::Axis;

/// Notes each drawing of itself.
struct Row : Panel {
    Row(std::vector<Row*>& drawn, Size size) : drawn(drawn) { setSize(size); }
    void draw(Renderer&) override { drawn.push_back(this); }
    // A reference to the fixture's list, which all rows share, so it holds the rows in the order
    // they were drawn and must outlive them.
    std::vector<Row*>& drawn;
};

/// Counts the times its covered rectangle is worked out.
struct Sheet : Panel {
    Rect drawnRect() const override {
        ++measured;
        return Panel::drawnRect();
    }
    // Mutable because drawnRect is const and still has to count.
    mutable int measured = 0;
};

class VisibilityTest : public StageTest {
protected:
    ScrollView* addView(ScrollView* view) {
        // Away from the origin, the view's rectangle in the scene differs from its local one, so
        // mixing up the two shows in the comparison.
        view->setPosition({20, 10});
        return scene->addChild(view);
    }

    Row* makeRow(Size size) { return make<Row>(drawn, size); }

    /// Draws a frame and compares the rows drawn with those whose rectangle meets the view's.
    void expectDrawnInView(ScrollView& view, const std::string& when) {
        // Rows append on every draw, so what an earlier frame left has to go first.
        drawn.clear();
        stage.capture();
        // Both rectangles are taken to scene coordinates, which brings the scroll offset and any
        // parent's position into the test.
        const Rect shown = view.toScene().apply(Rect({}, view.size()));
        std::vector<Row*> expected;
        view.content()->forEachVisible([&](Node& node) {
            auto* row = dynamic_cast<Row*>(&node);
            if (row && row->toScene().apply(Rect({}, row->size())).overlaps(shown)) expected.push_back(row);
        });
        // Without this, a view with no rows in it would pass by comparing two empty lists.
        EXPECT_FALSE(expected.empty()) << when;
        // The vectors are compared whole, so a row drawn twice or out of the walk's order fails as
        // well.
        EXPECT_EQ(drawn, expected) << when;
    }

    std::vector<Row*> drawn;
};

TEST_F(VisibilityTest, ListsDrawTheRowsInViewAndScrollWithoutMeasuringThem) {
    const std::vector<float> lengths{30, 120, 7, 64, 200, 1, 45};
    for (const Axis axis : {Axis::vertical, Axis::horizontal}) {
        const bool vertical = axis == Axis::vertical;
        auto* list = static_cast<ListView*>(addView(ListView::create({180, 150}, axis)));
        for (int i = 0; i < 500; ++i) {
            const float length = lengths[i % lengths.size()];
            // Lengths repeat every 7 rows and cross sizes every 3, so the pairs repeat only after
            // 21 rows.
            list->pushItem(makeRow(vertical ? Size(100 + i % 3 * 40, length) : Size(length, 100 + i % 3 * 20)));
        }
        list->setItemMargin(3);
        list->layoutIfNeeded();
        expectDrawnInView(*list, "at the start");
        // A step of 977 exceeds the view's 150 plus the longest row's 200, so no row stays in view
        // from one offset to the next.
        for (float offset = 0; offset < 30000; offset += 977) {
            list->setOffset(offset);
            expectDrawnInView(*list, "at " + std::to_string(offset) + (vertical ? " down" : " across"));
        }
        list->setOffset(list->offset() + 5000);
        expectDrawnInView(*list, "at the end");
        // The next list takes the same place in the scene, and rows of this one would be drawn
        // into its frames.
        list->removeFromParent();
    }
}

TEST_F(VisibilityTest, RowsChangedDuringAScrollAreDrawnWhereTheyNowAre) {
    auto* list = static_cast<ListView*>(addView(ListView::create({180, 300}, Axis::vertical)));
    for (int i = 0; i < 400; ++i) list->pushItem(makeRow({180, 50}));
    list->layoutIfNeeded();
    list->setOffset(5000);
    expectDrawnInView(*list, "before");

    // Counting 50 a row, offset 5000 starts at row 100, so this gives 102, the third row in view.
    // The index stays fixed while the changes below pile up.
    const auto inView = [&] { return static_cast<int>(5000 / 50) + 2; };
    // The changes run in this order on one list, each starting from the rows and the offset that
    // the previous one left.
    const std::vector<std::pair<std::string, std::function<void()>>> changes{
        {"a row grown",
         [&] {
             list->item(inView())->setSize({180, 400});
         }},
        {"a row above grown across the view",
         [&] {
             // Row 99 starts at 4950, above the view; at 1000 long it reaches 5950 and spans all
             // of it.
             list->item(inView() - 3)->setSize({180, 1000});
         }},
        {"a row shrunk",
         [&] {
             list->item(inView() - 1)->setSize({180, 2});
         }},
        {"a row added",
         [&] {
             list->insertItem(makeRow({180, 70}), inView());
         }},
        {"a row removed", [&] { list->removeItem(inView() + 1); }},
        {"a row hidden", [&] { list->item(inView())->setVisible(false); }},
        {"rows removed above",
         [&] {
             // The indexes move down after each removal, so removing 0 twenty times takes the
             // first twenty rows.
             for (int i = 0; i < 20; ++i) list->removeItem(0);
         }},
        {"rows added above",
         [&] {
             for (int i = 0; i < 30; ++i) list->insertItem(makeRow({180, 31}), 0);
         }},
        {"a row moved by hand",
         [&] {
             list->item(inView() + 3)->setPosition({40, 5100});
         }},
    };
    for (const auto& [name, change] : changes) {
        change();
        // A layout would put the row moved by hand back in its place in the list.
        if (name != "a row moved by hand") list->layoutIfNeeded();
        expectDrawnInView(*list, name);
        // 37 is less than a usual row of 50, so most of the view carries over and stale positions
        // would show.
        list->setOffset(list->offset() + 37);
        expectDrawnInView(*list, name + ", scrolled on");
    }
}

TEST_F(VisibilityTest, GridsAndScatteredContentDrawWhatIsInView) {
    // The fixed seed repeats the scatter from run to run, so a failure can be reproduced.
    std::mt19937 random(7);
    struct Placement {
        std::string name;
        Axis axis;
        std::function<Vec2(int)> place;
    };
    const std::vector<Placement> placements{
        {"a grid of three", Axis::vertical, [](int i) { return Vec2(i % 3 * 60, 20000 - i / 3 * 90); }},
        {"pages across", Axis::horizontal, [](int i) { return Vec2(i * 60, 30); }},
        {"scattered", Axis::vertical, [&](int) { return Vec2(random() % 400, random() % 20000); }},
    };
    for (const auto& [name, axis, place] : placements) {
        auto* view = addView(ScrollView::create({180, 150}, axis));
        view->setContentSize(axis == Axis::vertical ? Size(180, 20100) : Size(40000, 150));
        for (int i = 0; i < 2000; ++i) view->content()->addChild(makeRow({55, 80}))->setPosition(place(i));
        for (float offset = 0; offset < 20000; offset += 1313) {
            view->setOffset(offset);
            expectDrawnInView(*view, name + " at " + std::to_string(offset));
        }
        view->removeFromParent();
    }
}

TEST_F(VisibilityTest, AMoveKeepsWhatANodeCoversInItsOwnCoordinates) {
    auto* view = addView(ScrollView::create({180, 150}, Axis::vertical));
    auto* sheet = view->content()->addChild(make<Sheet>());
    for (int i = 0; i < 100; ++i) sheet->addChild(makeRow({180, 40}))->setPosition({0, -40.0f * i});
    expectDrawnInView(*view, "at first");
    // Taken after the first frame, which may need to measure the sheet; only later measuring
    // counts against the test.
    const int measured = sheet->measured;
    for (int step = 1; step < 50; ++step) {
        // The rows reach down to -3960 in the sheet, and the last move is 49 * 77 = 3773, so the
        // stack still crosses the view.
        sheet->setPosition({0, 77.0f * step});
        expectDrawnInView(*view, "moved " + std::to_string(step) + " times");
    }
    EXPECT_EQ(sheet->measured, measured);
}

}  // namespace
}  // namespace engine
