/*
 * Shows an order as two lines of text with either a confirm button or a state and arrow at the
 * right. `initContentView` builds both variants in the same place, and `setOrderItem` picks one by
 * the order's status and fits the text into the room left of it.
 */
#include "ui/cells/OrderItemNode.h"

#include "ui/Shrink.h"

void OrderItemNode::initContentView() {
    const float middle = height() / 2;
    title_ = ui::addLabel(this, "", style::largeStrong, anchor::middleLeft, {26, middle + 25});
    people_ = ui::addLabel(this, "", style::captionSecondary, anchor::middleLeft, {26, middle - 28});
    arrow_ = ui::addImage(this, "arrow_right.png", anchor::middleRight, {width(), middle});
    state_ = ui::addLabel(this, "已确认", style::smallSecondary, anchor::middleRight,
                          arrow_->frame().center() - Vec2(26, 0));
    // Both stay hidden until an order is set, as they share the right side with the button.
    arrow_->setVisible(false);
    state_->setVisible(false);
    confirmButton_ = ui::addButton(this, {.picture = "update_btn.png",
                                          .title = "确认订单",
                                          .style = style::smallWhite,
                                          .anchor = anchor::middleRight,
                                          .position = {width() - 26, middle}});
    ui::addImage(this, "mini_line.png", anchor::middleBottom, {width() / 2, 0});
}

void OrderItemNode::setOrderItem(const OrderItem& order) {
    // Without the content view there is nothing to fill.
    if (!title_) return;
    title_->setText(
        format("%s(%.02f元，%s)", order.product_name.c_str(), order.total_price, order.payment_type_name.c_str()));
    people_->setText(
        format("购课学员:%s  订单销售:%s", order.student.student_nickname.c_str(), order.seller_nickname.c_str()));
    const bool waiting = order.student_order_status == OrderStatus_pending;
    // The tag tells the button's callback which order was tapped, so it must follow the order
    // shown.
    confirmButton_->setTag(order.student_order_id);
    confirmButton_->setVisible(waiting);
    arrow_->setVisible(!waiting);
    state_->setVisible(!waiting);

    // Both lines start at the same x, so one width serves for both. If the button's left edge is
    // at 560, the room is 560 - 26 - 10 = 524.
    const float room = (waiting ? confirmButton_->frame() : state_->frame()).x - title_->x() - 10;
    for (Label* line : {title_, people_}) ui::shrinkToWidth(line, room);
}

void OrderItemNode::setValueCallback(const std::string& name, TouchCallback callback) {
    ui::bind(confirmButton_, name, std::move(callback));
}
