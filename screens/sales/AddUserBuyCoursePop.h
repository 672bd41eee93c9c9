#pragma once

#include <map>

#include "model/Courses.h"
#include "screens/sales/SaleFormLayer.h"

class AddTextFormNode;

/// The form on which a package is sold to a member. It also shows an order that exists.
class AddUserBuyCoursePop : public SaleFormLayer {
public:
    enum class Mode { none, afterEnrolment, anotherPackage, changeOrder };

    static const LayerPop number;
    static AddUserBuyCoursePop* create() { return engine::create<AddUserBuyCoursePop>(); }
    bool init() override;
    void touchEvent(Node* sender, TouchPhase phase) override;

    /// `changeOrder` opens the order that was set before for editing.
    void setStudentId(int studentId, Mode mode);
    /// Both show an order, read-only.
    void setStudentInfo(const StudentClassItem& order);
    void setOrderInfo(const OrderItem& order);

private:
    enum Row { packageRow = 1, lessonRow, priceRow, purchaseDateRow, expiryRow, sellerRow = 7, paymentRow };

    bool showsOrder() const { return readOnly_ || mode_ == Mode::changeOrder; }
    bool expiryOnly() const { return isTimeBased(courseTypeId_); }
    int paidCourse() const { return expiryOnly() ? 0 : lessonCounts_.pickedId; }
    int totalPrice() const;
    std::string packageName() const { return showsOrder() ? orderRecord_.product_name : products_.pickedName(); }
    std::string sellerName() const;
    void showBottomBar(bool visible);

    void onProductsLoaded(json::View rows) override;
    void onChoicesLoaded() override;
    /// Another package starts from fresh presets.
    void updateProduct();
    void updateCreateTime(const Payload& date);
    void presetForOrder();

    void fillList(RefreshListView& list) override;
    void addRow(Row row, const std::string& caption, const std::string& value, const std::string& placeholder);
    void addTargetBlock();
    void initWithDetailForm();
    void onRowSelected(RefreshListView& list) override;
    void onFormChanged() override;
    void toggleTarget(int id);

    /// A box over the dimmed form, with the buttons of these names. Returns the box.
    Node* openOverlay(float height, const char* cancelName, const char* confirmName);
    void closeOverlay();
    void setBarButtonsEnabled(bool enabled);
    void createInputBox();
    void confirmPrice();
    void initWithConfirmDate();
    void sendOrder();

    Mode mode_ = Mode::none;
    bool readOnly_ = false;
    OrderItem orderRecord_;

    int pendingLists_ = 3;  ///< The form appears once payment types, staff and targets have all arrived.
    NamedChoices products_;
    std::map<int, int> courseTypes_;  ///< By product id.
    NamedChoices lessonCounts_;
    NamedChoices targetTypes_;

    int courseTypeId_ = 0;
    std::string priceText_;  ///< As shown, with its unit; empty until it is entered.
    std::string purchaseDate_;
    std::vector<int> selectedTargets_;

    Button* mainButton_ = nullptr;
    Node* overlay_ = nullptr;
    EditBox* priceEdit_ = nullptr;  ///< While the overlay is the price box.
};
