/*
 * Lets the user choose the students of a course from the holders of one product. The holders come
 * from logic().productStudentMap, and the choice is kept in the shared logic().editClassItem, so
 * the editor finds it there afterwards. A private or trial course is complete with one tap, while
 * for other types taps add or remove students until "confirm" is tapped.
 */
#include "screens/courses/SelectStudentLayer.h"

#include "app/ScreenRoles.h"
#include "screens/Screen.h"
#include "screens/courses/EditCoursePop.h"
#include "ui/cells/StudentListShowItemNode.h"

namespace {

std::vector<StudentItem>& chosen() {
    return logic().editClassItem.course_student_list;
}

bool isChosen(int studentId) {
    return std::ranges::count(chosen(), studentId, &StudentItem::student_id) > 0;
}

}  // namespace

bool SelectStudentLayer::init() {
    if (!BookingPickerLayer::init()) return false;
    addTitleBar(tr(Text::selectStudent));
    loadPop();
    confirmButton_ = addBottomBar("confirm", "确认");
    confirmButton_->setEnabled(false);
    addList(contentFrame(bottomBarHeight));
    return true;
}

void SelectStudentLayer::setProductId(int productId, int courseTypeId) {
    productId_ = productId;
    courseTypeId_ = courseTypeId;
    chosen().clear();
}

// The span points into the shared map, so it must not be kept once the map is refilled. An unknown
// product gives an empty span.
std::span<const ProductItem> SelectStudentLayer::holders() const {
    const auto product = logic().productStudentMap.find(productId_);
    if (product == logic().productStudentMap.end()) return {};
    return product->second;
}

void SelectStudentLayer::fillList(RefreshListView& list) {
    setNoDataTipsVisible(holders().empty());
    for (const ProductItem& holder : holders()) {
        // A member may hold the product with more than one coach.
        if (list.getItemWithTag(holder.student_id)) continue;
        auto* cell = RowNode::create<StudentListShowItemNode>("class_item_bg.png", {width(), 146});
        cell->setListItemState(true);
        cell->setClassItem(holder, isChosen(holder.student_id));
        list.pushBackCustomItem(ui::listRow(cell, holder.student_id));
    }
}

void SelectStudentLayer::onRowSelected(RefreshListView& list) {
    const std::span<const ProductItem> all = holders();
    // This finds the member's first package, the same one that fillList used for the row.
    const auto holder = std::ranges::find(all, list.selectedTag(), &ProductItem::student_id);
    if (holder == all.end() || !checkBookable(*holder)) return;

    takePackage(*holder);
    const bool wasChosen = logic().editClassItem.addStudentItem(*holder);
    if (courseTypeId_ == CourseType_private || courseTypeId_ == CourseType_trial) return finish();
    // A tap on a student who was already in the list takes them out again. After one tap the
    // button reads "确认(1)"; after a second on the same student it is back to "确认" and disabled.
    if (wasChosen) logic().editClassItem.removeStudent(holder->student_id);
    showCount();
    reloadList();
}

void SelectStudentLayer::showCount() {
    confirmButton_->setEnabled(!chosen().empty());
    confirmButton_->setTitle(chosen().empty() ? "确认" : format("确认(%zu)", chosen().size()));
}

void SelectStudentLayer::touchEvent(Node* sender, TouchPhase phase) {
    if (ui::tappedName(sender, phase) == "confirm") return finish();
    BookingPickerLayer::touchEvent(sender, phase);
}

void SelectStudentLayer::finish() {
    // The course type is written before the editor opens or is returned to, since both ways rely
    // on the shared class item.
    logic().editClassItem.course_type_id = courseTypeId_;
    type_ == BookingRole::newCourse ? openEditor(EditCoursePop::number) : returnToEditor();
}
