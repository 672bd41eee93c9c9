#pragma once

// The arrays of objects in course requests. A value that a short row or list lacks goes out as 0, like a text that is
// no number.

#include <vector>

#include "api/Members.h"
#include "api/ZRTypes.h"

/// "movement_list": the plan, from rows of training id, movement id, value, repetition and weight.
void addMovementList(Members& members, const TextRows& rows);

/// "student_list": each student with the package at the same position.
void addStudentList(Members& members, const std::vector<int>& studentIds, const std::vector<int>& studentProductIds);

/// "completion_list": each student with all rows of course movement id, value, repetition and weight.
void addCompletionList(Members& members, const std::vector<int>& studentIds, const TextRows& rows);
