/*
 * Declares a sheet that loads its staff whenever it is about to appear and takes the packages
 * separately, through `setProductList`, from whoever opens it.
 */
#pragma once

#include "model/Products.h"
#include "ui/ListLayer.h"

/// The sheet that hands packages over to another member of staff.
class TransferProductLayer : public ListLayer {
public:
    static const LayerPop number;
    static TransferProductLayer* create() { return engine::create<TransferProductLayer>(); }
    bool init() override;
    void touchEvent(Node* sender, TouchPhase phase) override;
    void viewWillAppear() override { requestList(); }
    void requestList(bool pulled = false) override;

    void setProductList(const std::vector<ProductItem>& packages);

private:
    void fillList(RefreshListView& list) override;
    void onRowSelected(RefreshListView& list) override;
    void addPanel();
    void transferTo(int staffId);
    void dismiss();

    std::vector<ProductItem> packages_;
    std::vector<CoachItem> staff_;
    // Both labels are made during `init`, so `setProductList` may only be called on a sheet that
    // came from `create`.
    Label* title_ = nullptr;
    Label* emptyLabel_ = nullptr;
};
