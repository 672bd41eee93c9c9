#include "api/requests/common/CourseLists.h"

#include <clocale>
#include <cstdlib>
#include <initializer_list>

namespace {

// The Java VM adopts the user's locale, in which the decimal point may be a comma.
double readDecimal(const char* text) {
    static const locale_t plain = newlocale(LC_ALL_MASK, "C", nullptr);
    return strtod_l(text, nullptr, plain);
}

/// One object a row: its first texts as the named integers, the next one as the weight.
void addMovements(Members& members, const TextRows& rows, std::initializer_list<const char*> integers) {
    members.addObjects("movement_list", rows.size(), [&](Members& movement, std::size_t index) {
        const auto& row = rows[index];
        auto text = row.begin();
        const auto next = [&] { return text == row.end() ? "" : (text++)->c_str(); };

        for (const char* name : integers) movement.add(name, std::atoi(next()));
        movement.add("weight", readDecimal(next()));
    });
}

}  // namespace

void addMovementList(Members& members, const TextRows& rows) {
    addMovements(members, rows, {"training_id", "movement_id", "value", "repetition"});
}

void addStudentList(Members& members, const std::vector<int>& studentIds, const std::vector<int>& studentProductIds) {
    members.addObjects("student_list", studentIds.size(), [&](Members& student, std::size_t index) {
        student.add("student_id", studentIds[index]);
        student.add("student_product_id", index < studentProductIds.size() ? studentProductIds[index] : 0);
    });
}

void addCompletionList(Members& members, const std::vector<int>& studentIds, const TextRows& rows) {
    members.addObjects("completion_list", studentIds.size(), [&](Members& completion, std::size_t index) {
        completion.add("student_id", studentIds[index]);
        addMovements(completion, rows, {"course_movement_id", "value", "repetition"});
    });
}
