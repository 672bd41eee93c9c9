#pragma once

#include <vector>

#include "screens/courses/BookingPickerLayer.h"

/// Chooses the member of a one-to-one course and, in a sheet, one of the member's packages when there are several.
class SelectOneStudentLayer : public BookingPickerLayer {
public:
    static const LayerPop number;
    static SelectOneStudentLayer* create() { return engine::create<SelectOneStudentLayer>(); }

    bool init() override;
    void requestList(bool pulled = false) override;
    void touchEvent(Node* sender, TouchPhase phase) override;

private:
    void addSheet();
    void fillList(RefreshListView& list) override;
    void onRowSelected(RefreshListView& list) override;
    void showSheet(const std::vector<ProductItem>& packages);
    void onPackageSelected();
    static void book(const ProductItem& package);

    Button* overlay_ = nullptr;
    Button* sheet_ = nullptr;
    Node* sheetTitle_ = nullptr;
    RefreshListView* sheetList_ = nullptr;
    std::vector<ProductItem> sheetPackages_;
};
