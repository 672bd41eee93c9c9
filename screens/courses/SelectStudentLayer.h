#pragma once

#include <span>

#include "screens/courses/BookingPickerLayer.h"

/// Chooses the students of the pending course among the holders of one package, which `SelectProductLayer` has loaded:
/// one for a course that is taught singly, else any number.
class SelectStudentLayer : public BookingPickerLayer {
public:
    static const LayerPop number;
    static SelectStudentLayer* create() { return engine::create<SelectStudentLayer>(); }

    bool init() override;
    void requestList(bool /*pulled*/ = false) override { reloadList(); }
    void touchEvent(Node* sender, TouchPhase phase) override;

    /// As `BookingRole::setType`.
    void setType(int type) { type_ = type; }
    /// Drops the students that were chosen before.
    void setProductId(int productId, int courseTypeId);

private:
    std::span<const ProductItem> holders() const;
    void fillList(RefreshListView& list) override;
    void onRowSelected(RefreshListView& list) override;
    void showCount();
    void finish();

    int type_ = 0;
    int productId_ = 0;
    int courseTypeId_ = 0;
    Button* confirmButton_ = nullptr;
};
