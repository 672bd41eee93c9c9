/*
 * Swipes on a pager of three pages are checked by the page it comes to rest on and the page index
 * noted at each event. Pages are tagged 0 to 2 in the order of adding, so a tag still tells which
 * page it is after the pages have changed places.
 */
#include "ui/RefreshPageView.h"

#include "tests/ui/WidgetTest.h"

namespace {

class RefreshPageViewTest : public WidgetTest {
protected:
    RefreshPageViewTest() {
        pager->setSize({750, 1000});
        for (int tag = 0; tag < 3; ++tag) pager->addPage(ui::listRow(Node::create(), tag));
        pager->addEventListener(
            [this](Node*, RefreshPageView::EventType) { turns.push_back(pager->getCurPageIndex()); });
    }

    int shownTag() const { return pager->getCenterItemInCurrentView()->tag(); }

    RefreshPageView* pager = show(RefreshPageView::create(), {0, 0});
    std::vector<int> turns;
};

TEST_F(RefreshPageViewTest, ASlowReleaseSnapsAndAFlingTurnsOnePage) {
    // A slow release goes to the nearer page: 450 of 750 points turns it, 300 does not and reports
    // nothing. A quick 100 is enough, and a quick 500 still turns one page. Past the last page the
    // index stays 2, yet the event comes.
    const struct {
        int from;
        float travel;
        double seconds;
        int to;
        bool reported;
    } cases[] = {
        {0, -450, 2, 1, true},  {0, -100, 0.1, 1, true}, {0, -500, 0.2, 1, true},
        {1, 100, 0.1, 0, true}, {2, -100, 0.1, 2, true}, {1, -300, 2, 1, false},
    };
    for (const auto& [from, travel, seconds, to, reported] : cases) {
        SCOPED_TRACE(format("from %d by %.0f", from, travel));
        pager->setCurrentPageIndex(from);
        drag({600, 500}, {600 + travel, 500}, seconds);
        wait(1.2);
        EXPECT_NEAR(pager->getInnerContainerPosition().x, -750 * to, 0.01);
        EXPECT_EQ(std::exchange(turns, {}), reported ? std::vector{to} : std::vector<int>());
    }
}

TEST_F(RefreshPageViewTest, AListenerMayRotateThePagesAndJumpBackToTheMiddle) {
    pager->setCurrentPageIndex(1);
    pager->addEventListener([this](Node*, RefreshPageView::EventType) {
        // The swipe leads from index 1 to 0. The rotation turns tags 0, 1, 2 into 2, 0, 1, so
        // going back to index 1 keeps the page just reached in view, with a neighbour on both
        // sides.
        pager->movePageABC(0, 1, 2);
        pager->setCurrentPageIndex(1);
    });
    drag({100, 500}, {300, 500}, 0.1);
    wait(2);
    EXPECT_EQ(pager->getCurPageIndex(), 1);
    EXPECT_EQ(shownTag(), 0);
    EXPECT_EQ(pager->getPage(0)->tag(), 2);
}

}  // namespace
