#pragma once

#include <string>

#include "ui/RowNode.h"

/// A movement of a class report: its name over count, sets and weight, and a value on the right.
class DetailItemNode : public RowNode {
public:
    void initContentView() override;
    /// Once. Without count, right and weight the row is only an icon and the title.
    void setDetailItem(const std::string& title, const std::string& count, const std::string& right, int sets,
                       const std::string& weight, bool highlighted);

private:
    void showTitleOnly();

    Label* title_ = nullptr;
    Label* count_ = nullptr;
    Label* sets_ = nullptr;
    Label* weight_ = nullptr;
    Label* right_ = nullptr;
};
