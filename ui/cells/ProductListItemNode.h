#pragma once

#include "model/Products.h"
#include "ui/RowNode.h"

/// One of the shop's products with its price range; faded when it is off sale.
class ProductListItemNode : public RowNode {
public:
    void initContentView() override;
    /// A compact row leaves out the product's type.
    void setProductItem(const ProductItem& product, int compact);

private:
    Label* name_ = nullptr;
    Label* price_ = nullptr;
    Label* type_ = nullptr;
};
