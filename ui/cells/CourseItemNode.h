#pragma once

#include "model/Products.h"
#include "ui/RowNode.h"

/// A package that was composed in the enrolment wizard: its name and its summary.
class CourseItemNode : public RowNode {
public:
    void initContentView() override;
    void setProductItem(const ProductItem& draft);

private:
    Label* name_ = nullptr;
    Label* summary_ = nullptr;
};
