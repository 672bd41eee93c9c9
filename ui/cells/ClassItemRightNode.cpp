/*
 * Builds a card whose whole face starts the class and whose edit button opens the editor. Both
 * handlers read the stored course at the moment of the tap, so setClassItem can replace it without
 * binding them again.
 */
#include "ui/cells/ClassItemRightNode.h"

#include "app/CourseActions.h"
#include "app/LayerPop.h"

void ClassItemRightNode::initContentView() {
    addCardButton("play")->onTap([this] { startCourse(LayerPop_StartClassPop, course_); });
    addNames(AvatarNode::Style::descriptionOverAttendee, "--");
    names_->setX(names_->x() + names_->width() / 2);
    plan_ = ui::addLabel(this, "--项训练项目", style::small, anchor::topLeft, center() - Vec2(104, 6));
    Button* edit = ui::addButton(this, {.name = "edit",
                                        .picture = "edit_class.png",
                                        .anchor = anchor::middleRight,
                                        .position = size().at(anchor::middleRight)});
    edit->onTap([this] { openCourse(LayerPop_EditClassPop, course_); });
    // The times end where the edit button begins, so the button has to be built first.
    addTimes(edit->frame().x, 6);
    ui::addImage(this, "mini_line.png", anchor::middleBottom, {width() / 2, -1});
}

void ClassItemRightNode::setClassItem(const StudentClassItem& course) {
    // False means that the content is not built and plan_ is still null.
    if (!takeCourse(course, course.course_name)) return;
    plan_->setText(format("%d项训练项目", course.course_movement_number));
    showTimes();
}
