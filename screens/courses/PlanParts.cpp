/*
 * Gives the plan screens shared access to the class being edited in logic().editClassData, and
 * builds two kinds of form field for them. Nothing is copied by movements(), so a change made
 * through it is seen by the other screens at once.
 */
#include "screens/courses/PlanParts.h"

#include <algorithm>

#include "app/LogicMgr.h"
#include "screens/courses/ClassRows.h"
#include "ui/AutoTextField.h"

namespace plan {

std::vector<ClassInfoItem>& movements() {
    return logic().editClassData.movements;
}

bool removeMovement(int courseMovementId) {
    const auto found = std::ranges::find(movements(), courseMovementId, &ClassInfoItem::course_movement_id);
    if (found == movements().end()) return false;
    // Erasing moves the later movements forward, so references into movements() must not be kept
    // across this call.
    movements().erase(found);
    return true;
}

void setStudents(const std::vector<StudentItem>& students) {
    ClassDataItem& data = logic().editClassData;
    // The argument must not be the edited class's own list, which is emptied here before the
    // copying starts.
    data.students.clear();
    for (const StudentItem& student : students) data.pushStudentDataItemV(student);
}

Seats seats() {
    Seats seats;
    // Both lists grow together, so the same index means the same student in each.
    for (const StudentItem& student : logic().editClassData.students) {
        seats.studentIds.push_back(student.student_id);
        seats.packageIds.push_back(student.student_product_id);
    }
    return seats;
}

AddTextFormNode* arrowRow(const std::string& caption) {
    AddTextFormNode* row = rows::field(caption);
    row->setRightIcon("arrow_right.png");
    return row;
}

AutoTextField* pickerField(const std::string& prompt, const std::string& name, TouchCallback onTouch,
                           AutoTextFieldType type) {
    auto* field = AutoTextField::create(type, 336, 0);
    field->setValue(prompt, true, true);
    field->setValueCallback(name, std::move(onTouch));
    return field;
}

}  // namespace plan
