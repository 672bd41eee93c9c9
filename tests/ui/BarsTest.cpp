/*
 * Tests three bars: the one with a title and buttons, a strip of tabs, and the tab bar that
 * chooses a module. Tests find tabs by their shown text and compare the whole list of reports, so
 * a report too many fails as much as one too few. For the tab bar the fixture itself is the
 * delegate that collects the choices.
 */
#include "app/LogicMgr.h"
#include "app/Notifications.h"
#include "tests/ui/WidgetTest.h"
#include "ui/AutoTextField.h"
#include "ui/ModuleListNode.h"
#include "ui/MultTableNode.h"
#include "ui/TopBarNode.h"

using testing::ElementsAre;

namespace {

using BarsTest = WidgetTest;

TEST_F(BarsTest, ALongTitleIsCutAndANewButtonReplacesTheOld) {
    auto* bar = show(TopBarNode::create(), {0, 1200});
    bar->enableSearchButton("", "找", color::text, recordTaps());
    // Eighty wide letters cannot fit. One text is left afterwards, so the search button's label
    // has gone as well.
    bar->setTitleTextButton(std::string(80, 'W'), color::text, recordTaps());
    EXPECT_THAT(texts(), ElementsAre(testing::EndsWith("...")));

    bar->setLeftImageButton("btn_back_normal.png", recordTaps());
    // The field gets the width that the left button leaves. Equal widths before and after show
    // that the avatar button in between left nothing behind.
    const float plainWidth = bar->enableSearchTextField("search_icon.png", 0, nullptr)->width();
    bar->setLeftAvatarButton("avatar_icon.png", recordTaps());
    bar->setLeftImageButton("btn_back_normal.png", recordTaps());
    EXPECT_EQ(bar->enableSearchTextField("search_icon.png", 0, nullptr)->width(), plainWidth);

    tap({10, 1200});
    tap({640, 1225});
    // Three buttons were set on the left, yet one tap gives one "LeftButton", so only the last of
    // them answers.
    EXPECT_THAT(tapped, ElementsAre("LeftButton", "MiddleButton"));
}

TEST_F(BarsTest, TheStripReportsOnlyAChangeOfTab) {
    auto* strip = show(MultTableNode::create());
    std::vector<int> ids;
    strip->setViewContentSize({750, 108});
    strip->setMultTouchName("select_table");
    strip->addButtonTouchEventListener([&](Node* tab, TouchPhase) { ids.push_back(tab->tag()); });
    strip->setMultItemList({{7, {375, 108}, "销售"}, {9, {375, 108}, "授课"}}, 7);
    // Tab 7 is selected from the start, so the first tap reports nothing. Then come 9, nothing for
    // the same tab again, and 7.
    for (const char* title : {"销售", "授课", "授课", "销售"}) tapText(title);
    EXPECT_THAT(ids, ElementsAre(9, 7));
}

class TabBarTest : public WidgetTest, public ModuleListDelegate {
protected:
    void callbackModuleId(ModuleId id, const std::string&, bool requested) override {
        // A choice reported with `requested` false is marked, so that the one the bar makes by
        // itself reads "1 at first".
        chosen.push_back(format("%d%s", id, requested ? "" : " at first"));
    }

    std::vector<std::string> chosen;
};

TEST_F(TabBarTest, TapsAndNotificationsChooseAModule) {
    // The first flag decides whether a module has a tab: the classes have none in the texts below.
    // With the second false, as for the last one, the tab shows and reports a tap but is not
    // selected.
    LogicMgr::GetInstance()->moduleStatusMap = {{ModuleId_workbench, {true, true}},
                                                {ModuleId_students, {true, true}},
                                                {ModuleId_classes, {false, true}},
                                                {ModuleId_me, {true, false}}};
    auto* bar = ModuleListNode::create();
    bar->setModuleListDelegate(this);
    show(bar, {0, 0});
    EXPECT_THAT(texts(), ElementsAre("工作台", "学员", "我的"));

    // A module that is not enabled never becomes the selected tab.
    for (const char* title : {"工作台", "学员", "我的", "学员"}) tapText(title);
    // Id 3 is reported although it has no tab, 99 is not in the map and gives nothing, and 1
    // selects the first tab again. The post without an id changes nothing, so the tap after it
    // finds that tab selected and adds no report.
    for (const char* id : {"3", "99", "1"}) engine::post(notice::selectModuleWithID, id);
    engine::post(notice::selectModuleWithID);
    tapText("工作台");
    EXPECT_THAT(chosen, ElementsAre("1 at first", "2", "4", "3", "1"));
}

}  // namespace
