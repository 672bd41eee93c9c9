/*
 * Tests that a DialogPop closes on an answer, with one call of the recorder, and that its panel
 * fits its text. Dialogs are found by their message; the size test leaves each one open and
 * compares the panels.
 */
#include "ui/DialogPop.h"

#include "tests/ui/WidgetTest.h"
#include "ui/VisibleRect.h"

using testing::ElementsAre;

namespace {

class DialogPopTest : public WidgetTest {
protected:
    /// The panel that holds the message.
    const Node* ask(const std::string& title, const std::string& message) {
        show(DialogPop::create(), {0, 0})->showDialog(title, message, "好", false, {}, {});
        return showing(message)->parent();
    }
};

TEST_F(DialogPopTest, EitherAnswerRunsTheCallbackOnceAndCloses) {
    // Handed over as the last two callbacks, which neither answer may run.
    const TouchCallback unused = [](Node*, TouchPhase) { ADD_FAILURE(); };
    for (const char* answer : {"确定", "取消"}) {
        show(DialogPop::create(), {0, 0})
            ->showDialog("", "删除吗？", "确定", "取消", false, recordTaps(), unused, unused);
        // A tap beside the panel must not close the dialog, as the next line checks.
        tap({40, 40});
        ASSERT_TRUE(showing("删除吗？"));
        tapText(answer);
        EXPECT_FALSE(showing("删除吗？"));
    }
    EXPECT_THAT(tapped, ElementsAre("dialogLeft", "dialogRight"));
}

TEST_F(DialogPopTest, ThePanelKeepsATitleLineAndWidensForALongMessage) {
    const Size plain = ask("提示", "删除吗？")->size();
    // An empty title still takes up its line, so the panel is as large as with one.
    EXPECT_EQ(ask("", "删除吗？")->size(), plain);

    std::string story;
    // Twelve sentences of 12 characters make 144, too many for one line.
    for (int sentence = 0; sentence < 12; ++sentence) story += "这一段很长的消息要换行。";
    const Node* panel = ask("提示", story);
    // The earlier dialogs are still open, and their short message gives the height of one line.
    const float lineHeight = showing("删除吗？")->height();
    EXPECT_GT(panel->width(), plain.width);
    EXPECT_LE(panel->width(), 0.85f * VisibleRect::width());
    EXPECT_LT(showing(story)->width(), panel->width());
    // Two line heights more than the plain panel means that the message takes at least about three
    // lines.
    EXPECT_GE(panel->height(), plain.height + 2 * lineHeight);
}

}  // namespace
