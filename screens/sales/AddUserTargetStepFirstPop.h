#pragma once

#include <map>

#include "app/ScreenRoles.h"
#include "model/Products.h"
#include "screens/sales/SaleFormLayer.h"

/// The enrolment wizard's form that composes one package. The result is a draft in `LogicMgr::productList`: it stays on
/// the device.
class AddUserTargetStepFirstPop : public SaleFormLayer, public PackageStepRole {
public:
    static const LayerPop number;
    static AddUserTargetStepFirstPop* create() { return engine::create<AddUserTargetStepFirstPop>(); }
    bool init() override;
    void touchEvent(Node* sender, TouchPhase phase) override;

    /// For a new package; `withNext` leads on to the body data instead of back.
    void setStudentId(int studentId, bool wizard, bool withNext) override;
    /// Shows a draft again, without a button to confirm it.
    void setStudentInfo(int studentId, const ProductItem& draft);

private:
    enum Row { packageRow = 1, priceRow, giftRow, expiryRow, sellerRow, paymentRow };

    void addButtons();
    void enableButtons(bool enabled);
    void onProductsLoaded(json::View rows) override;
    void onNoProducts() override { enableButtons(false); }
    void onChoicesLoaded() override;

    void selectType(int typeId);
    void restoreDraft();
    void selectPackage(int index);
    void updateCourse(const Payload& answer);

    void createTopButtonList();
    void fillList(RefreshListView& list) override;
    void onRowSelected(RefreshListView& list) override;
    void pickPackage();

    const ProductItem& package() const { return packages_[packageIndex_]; }
    int lessons() const { return lessonIndex_ + 1; }
    int unitPrice() const { return prices_.ids.empty() ? 0 : package().low_unit_price + prices_.pickedId; }
    std::string totalText() const;
    ProductItem makeDraft() const;
    void confirmPackage(bool withNext);

    std::map<int, std::vector<ProductItem>> productTypeMap_;
    ProductItem draft_;
    int typeId_ = 0;
    std::vector<ProductItem> packages_;  ///< Of the selected type; empty until there is one.
    int packageIndex_ = 0;
    int lessonIndex_ = 0;
    NamedChoices prices_;
    NamedChoices gifts_;

    Button* nextButton_ = nullptr;
    Button* saveButton_ = nullptr;
};
