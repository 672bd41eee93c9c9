#pragma once

#include "model/Products.h"
#include "ui/RowNode.h"

/// An order in the manager's list, with a button while it waits for confirmation.
class OrderItemNode : public RowNode {
public:
    void initContentView() override;
    void setOrderItem(const OrderItem& order);
    /// For the confirm button, whose tag is the order's id.
    void setValueCallback(const std::string& name, TouchCallback callback);

private:
    Label* title_ = nullptr;
    Label* state_ = nullptr;
    Label* people_ = nullptr;
    ImageView* arrow_ = nullptr;
    Button* confirmButton_ = nullptr;
};
