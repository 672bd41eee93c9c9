/*
 * Holds what the booking pickers share: requesting packages, checking a member, and carrying the
 * choice into LogicMgr::editClassItem. A picker leaves either through openEditor, which clears the
 * pickers away and opens an editor, or through returnToEditor, which notifies the editor below and
 * closes.
 */
#include "screens/courses/BookingPickerLayer.h"

#include "app/CourseActions.h"
#include "screens/Screen.h"
#include "screens/courses/SelectOneStudentLayer.h"
#include "screens/courses/SelectProductLayer.h"
#include "screens/courses/SelectStudentLayer.h"

namespace {

constexpr char minePicture[] = "topbar_all_normal_icon.png";
constexpr char allPicture[] = "topbar_all_pressed_icon.png";

}  // namespace

void BookingPickerLayer::addAllSwitch() {
    enableTopBarRightImage(minePicture, touchHandler());
}

void BookingPickerLayer::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == backButtonName) close();
    if (name == "RightButton") {
        // The flag must turn before the new request, because requestPackages reads it to choose
        // the coach.
        all_ = !all_;
        setRightBtnTexture(all_ ? allPicture : minePicture);
        requestList();
    }
}

void BookingPickerLayer::requestPackages(int studentId, const std::string& typeMask, CourseType type,
                                         std::function<void(json::View)> onRows) {
    constexpr int usable = 1;
    // Coach id 0 asks for everybody's packages. It is used only when the switch is on and no
    // student is given; a request for one student carries the signed-in coach's id either way.
    const int coachId = all_ && studentId == 0 ? 0 : api().getUserID();
    // onRows runs before the reload, so that the list is rebuilt from the new rows.
    const auto onData = [this, onRows](json::View data) {
        if (!data["rows"]) return;
        onRows(data["rows"]);
        reloadList();
    };
    api().get_student_product_list(coachId, studentId, typeMask, type, usable, 0, 0, onSuccess(onData), this, true);
}

// Not a mere test: a member who fails it gets the hint at once, so call it only in answer to a
// choice.
bool BookingPickerLayer::checkBookable(const ProductItem& package) {
    const bool ready = package.student_target_score != StudentItem::noTarget && package.student_body_quantity != 0;
    if (!ready) layers().showSpriteDialog(package.student_id);
    return ready;
}

void BookingPickerLayer::takePackage(const ProductItem& package) {
    StudentClassItem& course = logic().editClassItem;
    course.course_name = course.product_name = package.product_name;
    course.course_type_id = package.course_type_id;
}

void BookingPickerLayer::openEditor(LayerPop editor) {
    for (LayerPop picker : {SelectStudentLayer::number, SelectOneStudentLayer::number, SelectProductLayer::number}) {
        // The calling picker may be among those removed, so callers should not use their own
        // members after openEditor.
        layers().removePopWithLayer(layers().getLayerWithIndex(picker), {}, false, 0, false);
    }
    // It gave way to the first picker, and is about to give way to the editor.
    if (const BaseLayer* below = layers().getPrevPop()) layers().slideBack(static_cast<LayerPop>(below->tag()));
    openCourse(editor, logic().editClassItem);
}

void BookingPickerLayer::returnToEditor() {
    post(notice::selectStudent);
    close();
    post(notice::removeSelectProduct);
}
