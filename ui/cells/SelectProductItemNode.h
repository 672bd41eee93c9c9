#pragma once

#include "model/Products.h"
#include "ui/RowNode.h"

/// A package to book a course with: its name over the lessons left, or over the number of members who hold it.
class SelectProductItemNode : public RowNode {
public:
    void initContentView() override;
    /// `memberCount` shows without `lessonsMode`, and the coach only with it.
    void setProductItem(const ProductItem& package, bool lessonsMode, int memberCount, bool showCoach);

private:
    Label* name_ = nullptr;
    Label* coach_ = nullptr;
    StyledText* countLine_ = nullptr;
};
