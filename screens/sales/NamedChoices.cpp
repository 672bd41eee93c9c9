/*
 * Keeps ids and names as two parallel vectors, filled together by add, and finds the picked entry
 * by searching the ids for pickedId.
 */
#include "screens/sales/NamedChoices.h"

#include <algorithm>

#include "app/LogicMgr.h"

void NamedChoices::read(json::View rows, const std::string& prefix, const std::string& nameKey) {
    ids.clear();
    names.clear();
    for (json::View row : rows) {
        int id = 0;
        std::string name;
        if (row.read(prefix + "id", id) && row.read(prefix + nameKey, name)) add(id, name);
    }
}

void NamedChoices::add(int id, const std::string& name) {
    ids.push_back(id);
    names.push_back(name);
}

void NamedChoices::keepPickListed() {
    if (!ids.empty() && !pickedPosition()) pickFirst();
}

std::optional<int> NamedChoices::pickedPosition() const {
    // The first match wins when an id is listed twice, unlike byId.
    const auto found = std::ranges::find(ids, pickedId);
    if (found == ids.end()) return {};
    return static_cast<int>(found - ids.begin());
}

std::string NamedChoices::pickedName() const {
    const auto position = pickedPosition();
    return position ? names[*position] : "";
}

void NamedChoices::showPicker(int tag, const char* answerName) const {
    // An id that is not listed opens the picker on its first entry.
    logic().showListPicker(ids, names, tag, answerName, pickedPosition().value_or(0));
}

NamedChoices NamedChoices::numbers(int first, int count, const char* unit) {
    NamedChoices choices;
    // With first 5 and count 3 the ids 0, 1, 2 stand for 5, 6, 7, so the number is first plus the
    // id.
    for (int i = 0; i < count; ++i) choices.add(i, std::to_string(first + i) + unit);
    return choices;
}

std::map<int, std::string> NamedChoices::byId() const {
    std::map<int, std::string> sorted;
    for (std::size_t i = 0; i < ids.size(); ++i) sorted[ids[i]] = names[i];
    return sorted;
}
