/*
 * Shows a class in a row with its begin and, once it is finished, how many students have confirmed
 * it. setStudentClassItem fills the row, and the button opens a page for the first student of the
 * course the row holds at the time of the tap.
 */
#include "ui/cells/MainClassedItemNode.h"

#include "app/LayerPop.h"
#include "app/ScreenRoles.h"
#include "ui/BaseLayer.h"
#include "ui/LayerMgr.h"
#include "ui/cells/MemberParts.h"

void MainClassedItemNode::initContentView() {
    addNames(AvatarNode::Style::nameOverDescription, " ");
    Button* detail = ui::addButton(this, {.name = "detail",
                                          .picture = "detail_btn.png",
                                          .anchor = anchor::middleRight,
                                          .position = size().at(anchor::middleRight)});
    detail->onTap([this] { openFirstStudent(); });
    status_ = ui::addLabel(this, " ", style::body, anchor::middleRight, detail->frame().at(anchor::middleLeft));
    addTopRule()->setAnchor(anchor::middleTop);
}

void MainClassedItemNode::setStudentClassItem(const StudentClassItem& course) {
    if (!takeCourse(course, course.product_type_name)) return;
    // A class that is not finished shows its begin alone.
    if (course.course_status != CourseStatus_finished) return status_->setText(course.begin_clock);
    const member::Confirmations confirmations(course.course_student_list);
    const std::string text = confirmations.text();
    // Only a partial count stands without brackets: "10:00 2/3人确认", but "10:00 (已确认)" and "10:00
    // (未确认)".
    status_->setText(course.begin_clock + " " + (confirmations.some() ? text : "(" + text + ")"));
}

void MainClassedItemNode::openFirstStudent() const {
    // front() on an empty list is undefined, and leaving here also keeps a page without a student
    // from opening.
    if (course_.course_student_list.empty()) return;
    auto* page = dynamic_cast<MemberRole*>(layers().showLayerWithIndex(LayerPop_StudentInfoPop, true));
    if (page) page->setStudentItem(course_.course_student_list.front());
}
