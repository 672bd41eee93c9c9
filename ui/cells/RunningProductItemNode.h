#pragma once

#include "model/Products.h"
#include "ui/RowNode.h"

/// A package that a member holds: its coach, its expiry and the lessons left.
class RunningProductItemNode : public RowNode {
public:
    void initContentView() override;
    void setProductItem(const ProductItem& package, int showArrow);
    /// Shows or hides the selection circle, for which both lines of text make room.
    void openEdit(bool open, bool selected);

private:
    void placeTexts(float left);

    ImageView* circle_ = nullptr;
    Label* name_ = nullptr;
    Label* coach_ = nullptr;
    Label* expiry_ = nullptr;
    Label* expiredMark_ = nullptr;
    ImageView* arrow_ = nullptr;
    StyledText* lessons_ = nullptr;
};
