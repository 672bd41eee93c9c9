#pragma once

#include <string>
#include <vector>

#include "model/Courses.h"
#include "ui/AddTextFormNode.h"

class AutoTextField;

/// What the screens that compose a plan have in common.
namespace plan {

/// The plan that is being edited.
std::vector<ClassInfoItem>& movements();
/// Removes the first movement with the id, and says whether there was one.
bool removeMovement(int courseMovementId);

void setStudents(const std::vector<StudentItem>& students);

/// The students of the edited class and the packages that pay for them, as the server takes them.
struct Seats {
    std::vector<int> studentIds;
    std::vector<int> packageIds;
};
Seats seats();

/// A form row with its value and an arrow at the right.
AddTextFormNode* arrowRow(const std::string& caption);
/// A field whose value is picked after a tap. It shows the prompt until then.
AutoTextField* pickerField(const std::string& prompt, const std::string& name, TouchCallback onTouch,
                           AutoTextFieldType type = AutoTextFieldType::value);

}  // namespace plan
