#pragma once

#include <algorithm>

#include "app/LogicMgr.h"
#include "app/Notifications.h"
#include "screens/sales/NamedChoices.h"

/// The channels by which members come to a shop. A member's record has only the name of one.
struct SourceChannels : NamedChoices {
    void read(json::View data) { NamedChoices::read(data["rows"], "source_"); }

    /// The size of the list for a name that is not in it.
    int positionOf(const std::string& name) const {
        return static_cast<int>(std::ranges::find(names, name) - names.begin());
    }

    void showPickerAt(const std::string& name) const {
        constexpr int pickerTag = 512;
        logic().showListPicker(ids, names, pickerTag, notice::updateUserChannel, positionOf(name));
    }
};
