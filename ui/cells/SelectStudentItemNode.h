#pragma once

#include "model/Products.h"
#include "ui/RowNode.h"

class AvatarNode;

/// The holder of a package, with its lessons and a selection circle.
class SelectStudentItemNode : public RowNode {
public:
    void initContentView() override;
    void setClassItem(const ProductItem& package, bool selected);

private:
    AvatarNode* avatar_ = nullptr;
    ImageView* circle_ = nullptr;
    Label* count_ = nullptr;
};
