/*
 * Steppers are pressed on the scene, and the outcome is read both from their text and from the
 * plan data that a step writes to. That data is shared through logic(), so the fixture fills it
 * before each test and empties it afterwards. A stepper finds its number by its kind, the
 * movement's id and the type of plan, which the helper sets before a test gives it content.
 */
#include "app/LogicMgr.h"
#include "tests/ui/WidgetTest.h"
#include "ui/cells/ClassAddSubtractNode.h"
#include "ui/cells/ClassAdvanceNumNode.h"

namespace {

constexpr int movementId = 57;

class StepperTest : public WidgetTest {
protected:
    StepperTest() {
        ClassInfoItem movement;
        movement.course_movement_id = movementId;
        // The same movement twice, as a plan may hold it.
        logic().liveClassData.movements = {movement, movement};
    }
    // The data outlives the fixture, so movements left here would still be in the plan when the
    // next test starts.
    ~StepperTest() override { logic().liveClassData = {}; }

    template <class Stepper>
    Stepper* stepper(StepperNode::Kind kind) {
        auto* shown = show(RowNode::create<Stepper>("class_item_bg.png", Stepper::usualSize));
        shown->setTag(kind);
        shown->setParentTag(movementId);
        shown->setType(PlanList_live);
        return shown;
    }

    // Keeps the finger on the button for the given time, so that a hold can repeat the step. One
    // frame runs before the button's place is read and another after the release.
    void press(StepperNode* stepper, const char* button, double seconds) {
        const Node* target = stepper->childNamed(button);
        stage.step();
        const Vec2 point = target->pointToScene(target->center());
        stage.touchBegan(point);
        wait(seconds);
        stage.touchEnded(point);
        stage.step();
    }
};

TEST_F(StepperTest, AStepStaysBetweenNoneAndTheMaximumAndReachesEveryCopyOfTheMovement) {
    struct Case {
        int value;
        const char* button;
        int shown;
    };
    // The steps at 10 and 0 must change nothing. 12 and -3 start outside the range, and a single
    // step brings them to the nearer bound, not to 13 or -4.
    for (const Case& each : {Case{9, "add", 10}, Case{10, "add", 10}, Case{12, "add", 10}, Case{1, "reduce", 0},
                             Case{0, "reduce", 0}, Case{-3, "reduce", 0}}) {
        auto* sets = stepper<ClassAddSubtractNode>(StepperNode::sets);
        sets->setClassContent(StepperNode::sets, each.value, 2, 10, "");
        tap(sets->childNamed(each.button));
        for (const ClassInfoItem& movement : logic().liveClassData.movements) {
            EXPECT_EQ(movement.repetition, each.shown) << each.value << " " << each.button;
            // The number is also kept as text among the values, and the two must agree in both
            // copies of the movement.
            EXPECT_EQ(movement.values[ClassInfoItem::repetitionPlace], std::to_string(each.shown));
        }
        EXPECT_TRUE(showing(std::to_string(each.shown)));
        // Without this the stepper would stay on the scene, and its text could satisfy the check
        // of the next case.
        sets->removeFromParent();
    }
}

TEST_F(StepperTest, TheLargeStepperCutsAWeightsSecondDecimalAndTheSmallOneRoundsIt) {
    // 12.76 becomes 12.7 when cut and 12.8 when rounded, so the two steppers can be told apart
    // while both are on the scene.
    stepper<ClassAddSubtractNode>(StepperNode::weight)->setClassContent(StepperNode::weight, 12.76f, 1.f, 200.f, "kg");
    stepper<ClassAdvanceNumNode>(StepperNode::weight)->setClassContent(StepperNode::weight, 12.76f, 1.f, 200.f, "kg");
    EXPECT_TRUE(showing("12.7"));
    EXPECT_TRUE(showing("12.8"));
    EXPECT_TRUE(showing("单组负重(kg)"));
}

TEST_F(StepperTest, HoldingRepeatsAfterHalfASecondAndALeavingFingerStops) {
    auto* amount = stepper<ClassAdvanceNumNode>(StepperNode::amount);
    amount->setClassContent(StepperNode::amount, 0, 1, 100, "个");
    EXPECT_TRUE(showing("单组次数(个)"));
    press(amount, "add", 1);
    // One second of holding gives one step for the press and five repeats in its second half.
    EXPECT_EQ(logic().liveClassData.movements.front().value, 6);

    const Node* reduce = amount->childNamed("reduce");
    stage.step();
    stage.touchBegan(reduce->pointToScene(reduce->center()));
    // The finger leaves the button at once, so neither the second of waiting nor the release
    // elsewhere may take anything off the 6.
    stage.touchMoved({10, 10});
    wait(1);
    stage.touchEnded({10, 10});
    stage.step();
    EXPECT_EQ(logic().liveClassData.movements.front().value, 6);
}

}  // namespace
