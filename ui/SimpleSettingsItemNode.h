#pragma once

#include <vector>

#include "ui/RowNode.h"

/// A block of settings rows. It is given the size of one row, its touch name and its callback before its texts.
class SimpleSettingsItemNode : public RowNode {
public:
    void initContentView() override {}

    /// The name of every row. Rows without one let touches through.
    void setButtonTouchName(std::string name) { buttonTouchName_ = std::move(name); }
    /// The sender's tag is the row's index, and its `std::string` user object the block's tag.
    void addButtonTouchEventListener(TouchCallback callback) { callback_ = std::move(callback); }
    /// Makes a row for each title; the block grows to hold them.
    void setTitleValueMap(const std::vector<std::string>& titles, const std::vector<std::string>& values,
                          bool showArrows);

private:
    Button* addRow(int index, float rowHeight);

    TouchCallback callback_;
    std::string buttonTouchName_;
};
