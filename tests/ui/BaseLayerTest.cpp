/*
 * Tests what BaseLayer does for the screens built on it: it answers the refresh notifications,
 * keeps list views by id, and can hold back touches from what lies below. The fixture shows a
 * layer that counts its refreshes, and tests post notifications or tap, then compare counts and
 * what is shown.
 */
#include "app/Notifications.h"
#include "tests/ui/WidgetTest.h"
#include "ui/BaseLayer.h"

using testing::ElementsAre;

namespace {

class CountingLayer : public BaseLayer {
public:
    void refreshData() override { ++refreshes; }

    int refreshes = 0;
};

class BaseLayerTest : public WidgetTest {
protected:
    CountingLayer* layer = show(engine::create<CountingLayer>(), {0, 0});
};

TEST_F(BaseLayerTest, TheHooksRunOnceEachAndNotForAClosingScreen) {
    int runs = 0;
    layer->pushRefreshBackgroundUICallback([&] { ++runs; });
    // An empty callback must neither be called nor push out the one before it.
    layer->pushRefreshBackgroundUICallback({});
    engine::post(notice::refreshBackgroundUI);
    // The first post used the callback up, so `runs` stays at 1.
    engine::post(notice::refreshBackgroundUI);
    engine::post(notice::refreshData);
    // From here the screen counts as closing: of the two `refreshData` posts only the earlier one
    // is counted.
    layer->willDestorty();
    engine::post(notice::refreshData);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(layer->refreshes, 1);
}

TEST_F(BaseLayerTest, AnIdKeepsItsFirstListAndAnUnknownIdHasNone) {
    // Both entries have the id 1; the height of 500 found below shows that the first one stays.
    layer->initListViewMap({{.id = 1, .size = {750, 500}}, {.id = 1, .size = {750, 300}}});
    const auto shownHeights = [&] {
        std::vector<float> heights;
        for (const auto& child : layer->children()) {
            if (dynamic_cast<RefreshListView*>(child.get()) && child->isVisible()) heights.push_back(child->height());
        }
        return heights;
    };
    // No list shows until one is selected.
    EXPECT_THAT(shownHeights(), ElementsAre());
    layer->selectListView(1);
    EXPECT_THAT(shownHeights(), ElementsAre(500));

    // The result is a reference, so even an unknown id needs an item that outlives the call; it
    // has no view.
    const RefreshListViewItem& unknown = layer->getListViewRefreshDirection(99);
    EXPECT_EQ(unknown.view, nullptr);
    EXPECT_EQ(unknown.direction, RefreshDirection::REMEMBERED);
}

TEST_F(BaseLayerTest, TheScreenKeepsTouchesFromBelowOnceItEntersWithTheListenerOn) {
    ui::addButton(scene, {.name = "below", .size = Size(200, 200), .position = {375, 600}, .z = -1}, recordTaps());
    tap({375, 600});
    layer->enableListener(true);
    tap({375, 600});

    // Holds the layer while it has no parent, so that it is still there to be shown again.
    const RefPtr<Node> keep(layer);
    layer->removeFromParent();
    show(layer, {0, 0});
    tap({375, 600});
    // Three taps, two reports: turning the listener on in the scene did not hold back the second
    // tap, but entering anew with it on held back the third.
    EXPECT_THAT(tapped, ElementsAre("below", "below"));
}

}  // namespace
