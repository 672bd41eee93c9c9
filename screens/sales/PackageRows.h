#pragma once

#include <string>

#include "ui/AddTextFormNode.h"
#include "ui/RefreshListView.h"

/// The rows that the screens about one package are made of.
namespace packageRows {

/// A caption and its value, appended to the list in an item with the tag.
AddTextFormNode* add(RefreshListView& list, const std::string& caption, const std::string& value, int tag = -1);
/// An empty value gives way to the placeholder, in grey.
AddTextFormNode* addChoice(RefreshListView& list, int tag, const std::string& caption, const std::string& value,
                           const std::string& placeholder);
/// Moves the row's value aside and shows a total price in its place.
void addTotal(AddTextFormNode* row, const std::string& total);
/// The grey band between two groups of rows.
void addGap(RefreshListView& list);

}  // namespace packageRows
