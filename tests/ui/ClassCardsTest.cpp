/*
 * Tests where the texts stand on the two kinds of class card. Each test shows a card for the same
 * course, finds labels by their text, and compares rectangles as shown on the screen.
 */
#include "tests/ui/WidgetTest.h"
#include "ui/cells/ClassItemLeftNode.h"
#include "ui/cells/ClassItemRightNode.h"

namespace {

using ClassCardsTest = WidgetTest;

const StudentClassItem course{.course_id = 1,
                              .course_name = "私教减脂课",
                              .course_movement_number = 4,
                              .course_student_list = {{.student_nickname = "李娜"}}};

// `y` is the lower edge of a rectangle, so half the height is added to reach the middle.
float middleY(const Node* node) {
    const Rect rect = node->shownRect();
    return rect.y + rect.height / 2;
}

TEST_F(ClassCardsTest, ThePlanStandsOnTheStudentsLineBelowTheCourseName) {
    show(RowNode::create<ClassItemRightNode>("class_item_bg.png", {750, 112}))->setClassItem(course);
    const Node* plan = showing("4项训练项目");
    const Node* students = showing("上课学员：李娜");
    // Stops here if a text is not shown, as the lines below read through both pointers.
    ASSERT_TRUE(plan && students);
    // Heights grow upwards: the top of the plan may touch the lower edge of the name but not pass
    // it.
    EXPECT_LE(plan->shownRect().top(), showing("私教减脂课")->shownRect().y);
    EXPECT_NEAR(middleY(plan), middleY(students), 4);
}

TEST_F(ClassCardsTest, TheCallToPrepareIsCentredOnTheCard) {
    auto* card = show(RowNode::create<ClassItemLeftNode>("class_item_bg.png", {750, 112}));
    card->setClassItem(course);
    const Node* prepare = showing("去备课");
    ASSERT_TRUE(prepare);
    EXPECT_NEAR(middleY(prepare), middleY(card), 0.5);
}

}  // namespace
