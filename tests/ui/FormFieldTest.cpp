/*
 * Simulated taps, typed text and waits drive the form widgets, and the results are read from the
 * texts on the scene, the recorded taps and the fields' own values. AutoTextField, AddTextFormNode
 * and a row with a countdown button are each tried on the scene, where show must have put them
 * before a tap can land. The last test instead calls both field classes through their common
 * FormField interface without showing them.
 */
#include "tests/ui/WidgetTest.h"
#include "ui/AddMainButtonNode.h"
#include "ui/AddTextFormNode.h"
#include "ui/AutoTextField.h"

using testing::ElementsAre;

namespace {

using FormFieldTest = WidgetTest;

TEST_F(FormFieldTest, TheCodeItemIsLockedForAMinute) {
    auto* field = show(AutoTextField::create(AutoTextFieldType::borderlessEdit, 420, -59));
    int requests = 0;
    // The callback starts the countdown itself, so a tap that reached it during the minute would
    // show up as an extra request.
    field->enableVerifyCode([&] {
        ++requests;
        field->startCountdown();
    });
    field->setSendSMSVisible(true);

    for (int round = 1; round <= 2; ++round) {
        tapText("获取验证码");
        tapText("60秒后重发");
        wait(59.5);
        // A second start must not begin the minute again: at 59.5 s the text still reads one
        // second, and at 60.1 s the item is free for the next round.
        field->startCountdown();
        EXPECT_THAT(texts(), ElementsAre("1秒后重发"));
        wait(0.6);
        EXPECT_EQ(requests, round);
    }
    EXPECT_EQ(stage.timerCount(), 0);
}

TEST_F(FormFieldTest, TheButtonRowCountsDownUntilItIsEnded) {
    auto* row = show(RowNode::create<AddMainButtonNode>("main_btn_bg.png", {750, 152}));
    row->setAddBtnCallback("code", recordTaps());
    row->startCountdown();
    wait(2.5);
    tapText("58秒后重发");
    row->overCountdown();
    // Two more seconds would let a countdown that was still running write over the caption, and
    // the tap below would not find it.
    wait(2);
    tapText("获取验证码");
    EXPECT_THAT(tapped, ElementsAre("code"));
}

TEST_F(FormFieldTest, AFieldTakesTextAndShowsAWarningOnlyWhileThereIsOne) {
    auto* field = show(AutoTextField::create(AutoTextFieldType::edit, 420, -59));
    field->setLeftText("手机号");
    tap({400, 600});
    ASSERT_EQ(EditBox::focused(), field->getEditBoxObject());
    EditBox::focused()->insertText("138");
    field->setWarningText("太短");
    EXPECT_EQ(field->getEditTextValue(), "138");
    ASSERT_TRUE(showing("太短"));
    // Half the field's height below the origin is taken as its lower edge, so the warning has to
    // hang wholly under the field.
    EXPECT_LT(showing("太短")->frame().top(), -field->height() / 2);
    field->setWarningText("");
    EXPECT_FALSE(showing("太短"));
}

TEST_F(FormFieldTest, APickedValueStandsAfterItsCaptionAndIsTappable) {
    auto* field = show(AutoTextField::create(AutoTextFieldType::borderlessSelect, 336, 0));
    field->setLeftText("地区");
    field->setValue("上海", false, false);
    field->setValueCallback("address_picker", recordTaps());
    tapText("上海");
    EXPECT_THAT(tapped, ElementsAre("address_picker"));
    EXPECT_FLOAT_EQ(showing("上海")->frame().x, showing("地区")->frame().right() + 30);
}

TEST_F(FormFieldTest, ARowMakesRoomForItsArrowAndHasOneButton) {
    auto* row = show(AddTextFormNode::create(AutoTextFieldType::value, 336, 0, 750, 112));
    row->setValue("男", true, true);
    const float end = showing("男")->x();
    // A picture that cannot be loaded leaves the value in place; one that loads pushes it more
    // than 20 points to the left.
    row->setRightIcon("missing.png");
    EXPECT_EQ(showing("男")->x(), end);
    row->setRightIcon("arrow_right.png");
    EXPECT_LT(showing("男")->x(), end - 20);

    row->setTextFormButton("first", recordTaps());
    // The second call replaces the first button, so one tap reports "gender" alone. The tap after
    // disabling adds nothing.
    row->setTextFormButton("gender", recordTaps());
    tap({20, 600});
    row->setButtonEnable(false);
    tap({20, 600});
    EXPECT_THAT(tapped, ElementsAre("gender"));
}

TEST_F(FormFieldTest, EveryLayoutSurvivesTheOperationsOfTheOthers) {
    for (int number = 0; number <= 32; ++number) {
        const auto type = static_cast<AutoTextFieldType>(number);
        for (FormField* field : std::initializer_list<FormField*>{AutoTextField::create(type, 300, 0, 500),
                                                                  AddTextFormNode::create(type, 300, 0, 750, 112)}) {
            field->setLeftText("a");
            field->setValue("b", false, true);
            field->setEditTextValue("c");
            field->setWarningText("d");
            field->setValueCallback("e", {});
            field->setTextBgVisible(false);
            field->startCountdown();
            field->overCountdown();
            // Layouts without an edit box ignore the text set above and give back an empty string,
            // so callers need not ask for the layout first.
            EXPECT_EQ(field->getEditTextValue(), field->getEditBoxObject() ? "c" : "");
            EXPECT_FALSE(field->menuItemState());
        }
    }
}

}  // namespace
