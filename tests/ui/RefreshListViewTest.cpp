/*
 * Touches played on a list of 20 rows are checked against its scroll offset, its item count and a
 * log of event strings. The fixture's listener writes that log, and takeEvents empties it so that
 * a test can judge one gesture at a time. Refresh tests arm an edge, pull past it and then call
 * hideLoadingItem, which ends the refresh and takes the spinner row out again. Other tests rebuild
 * the rows in the middle of a gesture or an animation, when the list must drop what belonged to
 * the old rows.
 */
#include "ui/RefreshListView.h"

#include "tests/ui/WidgetTest.h"

using testing::ElementsAre;

namespace {

/// A list that fills the lower 1000 points of the scene, with rows of 100 that are tagged from 0.
class RefreshListViewTest : public WidgetTest {
protected:
    // The view holds 1000 / 100 = 10 rows. While the list is at its top, a touch at height y falls
    // on the row tagged (1000 - y) / 100, rounded down: 750 hits row 2 and 550 hits row 4.
    RefreshListViewTest() {
        list->setSize({750, 1000});
        list->setBounceEnabled(true);
        list->setEditType(true);
        list->setDeleteCallback("delete", [this](Node* button, TouchPhase phase) {
            // The index is looked up from the button at the moment of release, because earlier
            // removals shift the indexes while the tags stay.
            if (phase == TouchPhase::ended) list->removeItem(list->getDeleteIndex(button));
        });
        list->addEventListener([this](Node*, RefreshListView::EventType type, RefreshDirection direction,
                                      const Touch*) {
            constexpr const char* names[] = {"pressed", "selected", "start", "end"};
            // An event without a direction is logged with the selected tag, which is -1 while
            // nothing is selected; the others carry the number of their direction.
            const int detail = direction == RefreshDirection::NONE ? list->selectedTag() : static_cast<int>(direction);
            events.push_back(format("%s %d", names[static_cast<int>(type)], detail));
        });
        fill(20);
    }

    /// Each row has a full-size button on top, which lets the touch through to the row.
    void fill(int rows) {
        list->rebuild([&] {
            for (int tag = 0; tag < rows; ++tag) {
                auto* cell = Panel::create({750, 100});
                ui::addButton(cell, {.size = cell->size(), .anchor = anchor::bottomLeft, .swallow = false});
                list->pushBackCustomItem(ui::listRow(cell, tag), true);
            }
        });
    }

    void arm(RefreshDirection direction) {
        list->setLoadingDirection(direction);
        list->startRefresh();
    }

    void refreshFromTop() {
        arm(RefreshDirection::TOP);
        // The y axis points up, so this moves the finger 500 points down, well beyond the 170 that
        // AShortPullDoesNotRefresh shows to be too little.
        dragSlowly({375, 950}, {375, 450});
    }

    // How far the top of the content stands above the top of the view: 0 at the start of the list,
    // 1000 at the end of 20 rows, and negative when the content is pulled down past its start.
    float scrolled() const { return list->getInnerContainer()->frame().top() - list->height(); }
    std::vector<std::string> takeEvents() { return std::exchange(events, {}); }

    // Both members are initialised before the constructor's body runs, which already uses the
    // list.
    RefreshListView* list = show(RefreshListView::create(), {0, 0});
    std::vector<std::string> events;
};

TEST_F(RefreshListViewTest, ATapSelectsOnceAndADragNever) {
    tap({375, 750});
    EXPECT_THAT(takeEvents(), ElementsAre("pressed 2", "selected 2"));
    EXPECT_EQ(list->selectedCell<Panel>()->tag(), 2);

    // Thirty points are enough to make the touch a drag: the press is still reported, but no
    // selection follows.
    dragSlowly({375, 750}, {375, 780});
    EXPECT_THAT(takeEvents(), ElementsAre("pressed 2"));

    list->removeItem(0);
    // The selection follows the row and not its index, which has just moved from 2 to 1.
    EXPECT_EQ(list->selectedTag(), 2);
    // A row that leaves by itself, without removeItem, must clear the selection too; two of the 20
    // rows are then gone.
    list->selectedItem()->removeFromParent();
    EXPECT_EQ(list->getCurSelectedIndex(), -1);
    EXPECT_EQ(list->itemCount(), 18);
}

TEST_F(RefreshListViewTest, AButtonInsideARowKeepsItsTap) {
    auto* button = ui::addButton(list->getItem(1), {.name = "start", .position = {600, 50}}, recordTaps());
    tap(button);
    EXPECT_THAT(tapped, ElementsAre("start"));
    EXPECT_THAT(events, ElementsAre("pressed 1"));
}

TEST_F(RefreshListViewTest, FollowsTheFingerOnceAndThroughARebuild) {
    pull({375, 100}, {375, 400});
    EXPECT_NEAR(scrolled(), 300, 15);
    // The finger is still down while every row is replaced. The next move of 100 points must carry
    // on from 300 and not start afresh or stop.
    fill(20);
    stage.touchMoved({375, 500});
    EXPECT_NEAR(scrolled(), 400, 15);
}

TEST_F(RefreshListViewTest, ATouchKeepsToTheAxisOfItsFirstMove) {
    fill(0);
    list->pushBackCustomItem(Panel::create({750, 3000}));
    stage.touchBegan({375, 100});
    // This move goes 3 points sideways and 2.5 up, so the touch is bound to the horizontal axis.
    // The long way up that follows then leaves the vertical list at rest.
    stage.touchMoved({378, 102.5});
    stage.touchMoved({378, 600});
    EXPECT_EQ(scrolled(), 0);
}

TEST_F(RefreshListViewTest, AMoveThatCannotBeProjectedDecidesNothing) {
    using enum RefreshScrollView::EventType;
    std::vector<RefreshScrollView::EventType> drags;
    list->addEventListener([&](RefreshScrollView*, RefreshScrollView::EventType type) {
        if (type == DRAG_VERTICAL_BEGAN || type == DRAG_HORIZONTAL_BEGAN) drags.push_back(type);
    });
    stage.touchBegan({375, 500});
    // At scale 0 the list's transform has no inverse, so the touch cannot be brought into its
    // coordinates. The 60 points upward must not settle the axis; the next usable move, 65
    // sideways and 62 up from the start, does.
    list->setScale(0);
    stage.touchMoved({375, 560});
    list->setScale(1);
    stage.touchMoved({440, 562});
    EXPECT_THAT(drags, ElementsAre(DRAG_HORIZONTAL_BEGAN));
}

TEST_F(RefreshListViewTest, EveryListenerHearsAnEdgeAsTheEventOfThatEdge) {
    using enum RefreshScrollView::EventType;
    using Events = std::vector<RefreshScrollView::EventType>;
    // The member-function listener hears the older numbering, in which an ended auto scroll is 9 and not 10.
    struct Member {
        void heard(Node*, RefreshScrollViewEventType type) {
            const int number = static_cast<int>(type);
            // Mapping 9 onto AUTOSCROLL_ENDED lets this log be compared with that of the other
            // listener, while the raw numbers are kept for the check at the end.
            events.push_back(number == 9 ? AUTOSCROLL_ENDED : RefreshScrollView::EventType(number));
            numbers.push_back(number);
        }
        Events events;
        std::vector<int> numbers;
    } member;
    Events called;
    std::vector<int> numbered;
    list->addEventListenerScrollView(&member, &Member::heard);
    list->addEventListener([&](RefreshScrollView*, RefreshScrollView::EventType type) {
        if (type <= BOUNCE_RIGHT || type == AUTOSCROLL_ENDED) called.push_back(type);
    });
    list->setEventCallback([&](Widget*, int event) { numbered.push_back(event); });
    const auto edges = [](const Events& events) {
        Events edges;
        // SCROLLING may come between the edge events any number of times, so it is dropped before
        // they are looked for.
        std::ranges::copy_if(events, std::back_inserter(edges), [](auto type) { return type != SCROLLING; });
        return edges;
    };

    // The panel used below is exactly as large as the view, 750 by 1000, so a pull of 300 points
    // along the list's direction runs straight past an edge. Moving the finger down uncovers the
    // top, and moving it right uncovers the left side.
    const struct {
        RefreshScrollView::Direction direction;
        Vec2 from, to;
        Events edges;
    } pulls[] = {
        {RefreshScrollView::Direction::VERTICAL, {375, 500}, {375, 200}, {SCROLL_TO_TOP, BOUNCE_TOP}},
        {RefreshScrollView::Direction::VERTICAL, {375, 200}, {375, 500}, {SCROLL_TO_BOTTOM, BOUNCE_BOTTOM}},
        {RefreshScrollView::Direction::HORIZONTAL, {200, 500}, {500, 500}, {SCROLL_TO_LEFT, BOUNCE_LEFT}},
        {RefreshScrollView::Direction::HORIZONTAL, {500, 500}, {200, 500}, {SCROLL_TO_RIGHT, BOUNCE_RIGHT}},
    };
    for (const auto& pull : pulls) {
        fill(0);
        list->setDirection(pull.direction);
        list->pushBackCustomItem(Panel::create({750, 1000}));
        // Cleared after the setup, so that events from filling or turning the list do not count
        // towards the pull.
        member.events.clear(), member.numbers.clear(), called.clear(), numbered.clear();
        dragSlowly(pull.from, pull.to);
        EXPECT_THAT(edges(member.events), testing::IsSupersetOf(pull.edges));
        // Both listeners must hear the same events in the same order, not merely the same set.
        EXPECT_EQ(member.events, called);
        Events fromNumbers;
        for (const int event : numbered) {
            if (event <= static_cast<int>(BOUNCE_RIGHT)) fromNumbers.push_back(RefreshScrollView::EventType(event));
        }
        EXPECT_EQ(member.events, fromNumbers);
    }

    fill(20);
    list->setDirection(RefreshScrollView::Direction::VERTICAL);
    list->jumpToTop();
    member.numbers.clear(), numbered.clear();
    // 600 points in 0.2 s is fast enough for a fling, whose end is the event that the two
    // numberings disagree on.
    drag({375, 100}, {375, 700}, 0.2);
    wait(6);
    EXPECT_THAT(member.numbers, testing::Contains(9));
    EXPECT_THAT(member.numbers, testing::Not(testing::Contains(10)));
    EXPECT_THAT(numbered, testing::Contains(10));
}

TEST_F(RefreshListViewTest, AFlingEndsInsideTheBoundsAndThenCostsNothing) {
    for (const bool bounce : {true, false}) {
        list->setBounceEnabled(bounce);
        list->jumpToTop();
        drag({375, 100}, {375, 700}, 0.2);
        EXPECT_TRUE(stage.isAnimating());
        wait(6);
        // 20 rows of 100 less the view of 1000 leave 1000 points to scroll, and the fling must
        // stop there with bouncing on or off.
        EXPECT_NEAR(scrolled(), 1000, 0.01);
        EXPECT_FALSE(stage.isAnimating());
    }
}

TEST_F(RefreshListViewTest, AVeryLongListComesToRestAtBothEnds) {
    // 1000 rows and 999 gaps of 0.37 come to about 100369.6 points, where neighbouring floats lie
    // 0.0078 apart. A test for exact arrival at an edge could miss it and keep the animation
    // running.
    list->setItemsMargin(0.37f);
    fill(1000);
    list->jumpToBottom();
    dragSlowly({375, 100}, {375, 333.3});
    wait(2);
    EXPECT_FALSE(stage.isAnimating());
    list->jumpToTop();
    dragSlowly({375, 900}, {375, 666.6});
    wait(2);
    EXPECT_FALSE(stage.isAnimating());
    EXPECT_NEAR(scrolled(), 0, 0.05);
}

TEST_F(RefreshListViewTest, ARebuildKeepsThePositionAsFarAsItCan) {
    // 80 percent of the 1000 scrollable points is 800, which 40 rows can keep. 13 rows leave room
    // for just 300, and 2 rows do not fill the view, so the offset falls to 0.
    list->jumpToPercentVertical(80);
    fill(40);
    EXPECT_FLOAT_EQ(scrolled(), 800);
    fill(13);
    EXPECT_FLOAT_EQ(scrolled(), 300);
    fill(2);
    wait(0.1);
    EXPECT_FLOAT_EQ(scrolled(), 0);
}

TEST_F(RefreshListViewTest, AShortPullDoesNotRefresh) {
    arm(RefreshDirection::TOP);
    dragSlowly({375, 950}, {375, 780});
    wait(1);
    EXPECT_THAT(events, ElementsAre("pressed 0"));
    EXPECT_NEAR(scrolled(), 0, 0.01);
}

TEST_F(RefreshListViewTest, TheSpinnerLingersOnlyAfterAQuickReply) {
    // A reply after 0.5 s keeps the spinner for another second, one after 4 s not at all. In both
    // cases the row is still there 0.1 s into its removal and gone 0.12 s later.
    for (const auto& [replyAfter, lingers] : {std::pair{0.5, 1.0}, {4.0, 0.0}}) {
        refreshFromTop();
        EXPECT_THAT(takeEvents(), ElementsAre("pressed 0", "start 1"));
        wait(replyAfter);
        list->hideLoadingItem(RefreshDirection::TOP, true);
        wait(lingers + 0.1);
        EXPECT_EQ(list->itemCount(), 21);
        wait(0.12);
        EXPECT_THAT(takeEvents(), ElementsAre("end 1"));
        EXPECT_EQ(list->itemCount(), 20);
        EXPECT_FALSE(stage.isAnimating());
    }
}

TEST_F(RefreshListViewTest, TakingAPullBackCancelsIt) {
    arm(RefreshDirection::TOP);
    pull({375, 950}, {375, 650});
    ASSERT_TRUE(list->hasLoadingItem());
    // Without a release the finger goes back above its starting point, which withdraws the
    // refresh. The end is then reported without a direction, so the log shows the selected tag,
    // -1.
    stage.touchMoved({375, 990});
    wait(0.6);
    stage.touchEnded({375, 990});
    EXPECT_THAT(events, ElementsAre("pressed 0", "end -1"));
    EXPECT_EQ(list->itemCount(), 20);
}

TEST_F(RefreshListViewTest, ABottomPullLoadsMoreAndItsEndIsNoNewPull) {
    list->setItemsMargin(10);
    arm(RefreshDirection::BOTTOM);
    list->jumpToBottom();
    dragSlowly({375, 50}, {375, 650});
    wait(4);
    list->hideLoadingItem(RefreshDirection::BOTTOM, true);
    // Removing the spinner shortens the list, which has to move back to its new end. That movement
    // must not pass for another pull, so "start 2" appears once.
    wait(0.3);
    EXPECT_THAT(events, ElementsAre("pressed 19", "start 2", "end 2"));
    EXPECT_FALSE(list->hasLoadingItem());
}

TEST_F(RefreshListViewTest, ARemovedSpinnerOrSwipedRowIsForgotten) {
    // -1 leaves the spinner showing when the rows are rebuilt; 0.06 rebuilds them while it is
    // being hidden. In neither case may the later hideLoadingItem report an end for a row that no
    // longer exists.
    for (const double hidingFor : {-1.0, 0.06}) {
        refreshFromTop();
        wait(4);
        if (hidingFor > 0) list->hideLoadingItem(RefreshDirection::TOP, true);
        wait(hidingFor);
        fill(20);
        wait(0.1);
        list->hideLoadingItem(RefreshDirection::TOP, true);
        wait(2);
        EXPECT_THAT(takeEvents(), ElementsAre("pressed 0", "start 1"));
    }

    pull({600, 750}, {350, 750});
    // The row under the swiping finger is destroyed before the release. The list must let go of
    // it, or the next tap, on row 4, would not select as usual.
    fill(20);
    stage.touchEnded({350, 750});
    wait(0.1);
    tap({375, 550});
    EXPECT_THAT(events, ElementsAre("pressed 2", "pressed 4", "selected 4"));
}

TEST_F(RefreshListViewTest, ASwipedRowEndsOpenOrShut) {
    // Each swipe starts from where the one before it left the row: 120 and 200 points to the left
    // fall back shut, 260 opens it to -164, 40 to the right is too little to close it and 120 is
    // enough.
    constexpr struct {
        float travel;
        float x;
    } swipes[] = {{-120, 0}, {-200, 0}, {-260, -164}, {40, -164}, {120, 0}};
    for (const auto& [travel, x] : swipes) {
        drag({400, 750}, {400 + travel, 750});
        wait(0.2);
        EXPECT_EQ(list->getItem(2)->x(), x) << travel;
    }
}

TEST_F(RefreshListViewTest, AVerticalStartLocksTheSwipeOut) {
    // The first move goes 10 points sideways and 90 up, so the touch scrolls, and the long way
    // left afterwards must not open row 4.
    pull({600, 550}, {590, 640});
    stage.touchMoved({100, 640});
    EXPECT_EQ(list->getItem(4)->x(), 0);
}

TEST_F(RefreshListViewTest, AnOpenRowIsDeletedAndNotSelected) {
    drag({600, 750}, {300, 750});
    wait(0.2);
    // The first tap lands on the open row and must not select it; the second hits the delete
    // button uncovered at the right.
    tap({200, 750});
    tap({700, 750});
    EXPECT_THAT(events, testing::Each("pressed 2"));
    EXPECT_EQ(list->getIndexWithTag(2), -1);
    // The next row has moved up to close the gap, its top on the bottom of the row before it.
    EXPECT_EQ(list->getItem(2)->frame().top(), list->getItem(1)->frame().y);
}

TEST_F(RefreshListViewTest, AMagneticListRestsWithAnItemAtItsPoint) {
    list->setMagneticType(RefreshListView::MagneticType::CENTER);
    drag({375, 300}, {375, 537}, 0.5);
    wait(5);
    const Widget* item = list->getCenterItemInCurrentView();
    // A drag of 237 points fits no whole number of rows, so the magnet has to bring the nearest
    // item's middle to 500, half the height of the view.
    EXPECT_NEAR(item->pointToScene(item->center()).y, 500, 0.01);

    list->jumpToItem(0, anchor::middle, anchor::middle);
    wait(1);
    // The middle of row 0 lies 50 points below the top of the content; putting it at 500 gives 50
    // - 500 = -450, so the magnet holds even beyond the usual edge.
    EXPECT_NEAR(scrolled(), -450, 0.01);
}

/// The tags from `first` up to `end`, in order.
std::vector<int> tags(int first, int end) {
    std::vector<int> all;
    for (int tag = first; tag < end; ++tag) all.push_back(tag);
    return all;
}

// Joins expected ranges in order, since the lazy rows are checked for when they are made and not
// just for whether they are.
std::vector<int> operator+(std::vector<int> front, const std::vector<int>& back) {
    front.insert(front.end(), back.begin(), back.end());
    return front;
}

TEST_F(RefreshListViewTest, ALazyRowIsMadeOnceItComesWithinAViewOfTheViewOrIsAskedFor) {
    std::vector<int> made;
    list->rebuild([&] {
        for (int tag = 0; tag < 100; ++tag) {
            list->pushBackCustomItem(ui::lazyListRow({750, 100}, tag, [&made, tag]() -> Node* {
                made.push_back(tag);
                // A maker may return null: row 22 then keeps its place and tag but has no cell.
                return tag == 22 ? nullptr : Panel::create({750, 100});
            }));
        }
    });
    // Those in view, then the next view's.
    EXPECT_EQ(made, tags(0, 20));

    dragSlowly({375, 300}, {375, 550});
    // At an offset of 250 the reach ends at 250 + 1000 + 1000 = 2250, which takes in row 22,
    // starting at 2200, but not row 23.
    EXPECT_EQ(std::vector(made.begin() + 20, made.end()), tags(20, 23));
    EXPECT_EQ(list->getItem(22)->childNamed(ui::cellName), nullptr);
    EXPECT_EQ(list->getItem(22)->tag(), 22);

    made.clear();
    list->jumpToItem(50, anchor::middleTop, anchor::middleTop);
    // Those in view come first, then the view above and then the one below; the rows jumped over
    // are not made.
    EXPECT_EQ(made, tags(50, 60) + tags(40, 50) + tags(60, 70));
    tap({375, 750});
    EXPECT_EQ(list->selectedCell<Panel>()->tag(), 52);

    made.clear();
    list->setCurSelectedIndex(90);
    EXPECT_EQ(list->selectedCell<Panel>()->tag(), 90);
    // Asking again must return the cell made before, so 90 appears once in the log.
    list->selectedCell();
    EXPECT_EQ(made, tags(90, 91));
}

TEST_F(RefreshListViewTest, ACloneHasItsOwnItems) {
    list->setItemModel(list->clone());
    list->pushBackDefaultItem();
    auto* inner = dynamic_cast<RefreshListView*>(list->getItem(20));
    ASSERT_EQ(inner->itemCount(), 20);
    // A button is traced to the nested list that holds it; one that sits in the outer list's own
    // row gives null.
    EXPECT_EQ(list->getListViewWithButton(inner->getItem(3)->childNamed("delete")), inner);
    EXPECT_EQ(list->getListViewWithButton(list->getItem(3)->childNamed("delete")), nullptr);
}

}  // namespace
