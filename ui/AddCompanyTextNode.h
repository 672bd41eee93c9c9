#pragma once

#include "ui/RowNode.h"

/// A caption over its unit in brackets.
class AddCompanyTextNode : public RowNode {
public:
    void initContentView() override;
    void setTextContent(const std::string& caption, const std::string& unit);

private:
    Label* caption_ = nullptr;
    Label* unit_ = nullptr;
};
