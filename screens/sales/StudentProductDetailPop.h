#pragma once

#include "model/Courses.h"
#include "ui/ListLayer.h"

/// One package of a member: its facts, and below them the orders that bought it.
class StudentProductDetailPop : public ListLayer {
public:
    static const LayerPop number;
    static StudentProductDetailPop* create() { return engine::create<StudentProductDetailPop>(); }
    bool init() override;
    void touchEvent(Node* sender, TouchPhase phase) override;
    void requestList(bool pulled = false) override;

    void setProductItem(const ProductItem& package, int studentId);

private:
    void fillList(RefreshListView& list) override;
    void onRowSelected(RefreshListView& list) override;
    void addFacts(RefreshListView& list);

    ProductItem productItem_;
    int studentId_ = 0;
    std::vector<StudentClassItem> orderList_;
    std::string targets_;  ///< Of all orders; empty until they have arrived.
};
