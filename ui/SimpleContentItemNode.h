#pragma once

#include "ui/RowNode.h"

/// A figure of a report: its title at the left, its value and unit at the right, and optionally a text button.
class SimpleContentItemNode : public RowNode {
public:
    void initContentView() override;
    void setTitleValueUnit(const std::string& title, const std::string& value, const std::string& unit);

    /// The button is named "detail"; the figure makes room for it.
    void setTitleButton(const std::string& text, TouchCallback callback);
    void setTitleBtnEnable(bool enabled);
    void setTitleBtnVisible(bool visible);

private:
    Label* title_ = nullptr;
    Label* unit_ = nullptr;
    Label* value_ = nullptr;
    Button* button_ = nullptr;
};
