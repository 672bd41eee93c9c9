#pragma once

#include "ui/RowNode.h"

/// The title of a section, between two hairlines.
class AddTitleFormNode : public RowNode {
public:
    void initContentView() override;

    void setTextContent(const std::string& text);
    /// Adds one more each time.
    void setRightIcon(const std::string& picture);
    /// Makes the whole row a button.
    void setTitleButton(const std::string& name, TouchCallback callback);

private:
    Label* title_ = nullptr;
    Button* button_ = nullptr;
};
