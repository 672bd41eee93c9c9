#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/Json.h"

/// What a list picker offers, and the entry that is picked. It goes by id, since two entries may share a name.
struct NamedChoices {
    /// Numbers from `first` up, each with the unit; their ids count from 0.
    static NamedChoices numbers(int first, int count, const char* unit);

    /// Replaces the entries by the rows that have both `prefix` + "id" and `prefix` + `nameKey`.
    void read(json::View rows, const std::string& prefix, const std::string& nameKey = "name");
    void add(int id, const std::string& name);
    void pickFirst() { pickedId = ids.empty() ? 0 : ids.front(); }
    /// Picks the first entry in place of an id that is not listed; an empty list may be still to come.
    void keepPickListed();

    /// None when no entry has the picked id.
    std::optional<int> pickedPosition() const;
    std::string pickedName() const;
    /// Of two names for one id, the later.
    std::map<int, std::string> byId() const;
    void showPicker(int tag, const char* answerName) const;

    std::vector<int> ids;
    std::vector<std::string> names;
    int pickedId = 0;
};
