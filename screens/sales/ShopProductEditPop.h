#pragma once

#include "model/Products.h"
#include "screens/sales/NamedChoices.h"
#include "ui/ListLayer.h"

class ChoiceGridNode;

/// The form that adds a product to the shop, or changes one.
class ShopProductEditPop : public ListLayer {
public:
    static const LayerPop number;
    static ShopProductEditPop* create() { return engine::create<ShopProductEditPop>(); }
    bool init() override;
    void touchEvent(Node* sender, TouchPhase phase) override;
    void viewWillAppear() override { requestList(); }
    void requestList(bool pulled = false) override;

    /// Makes it the editor of this product, whose course type is fixed.
    void setProductItem(const ProductItem& product);

private:
    void fillList(RefreshListView& list) override;
    AutoTextField* addField(AutoTextField* field, const char* ground);
    AutoTextField* addEditField(const char* ground, EditBox::InputMode mode);
    void addFields();
    void selectCourseType(std::optional<int> id);
    void showDevice(int needDevice);
    bool checkFields();
    void save();
    void onSaved();

    std::optional<ProductItem> product_;
    std::map<int, std::string> courseTypes_;
    std::optional<int> courseType_;
    NamedChoices devices_;

    // Null until the course types have arrived.
    ChoiceGridNode* typeButtons_ = nullptr;
    AutoTextField* name_ = nullptr;
    AutoTextField* lowestPrice_ = nullptr;
    AutoTextField* highestPrice_ = nullptr;
    AutoTextField* device_ = nullptr;
};
