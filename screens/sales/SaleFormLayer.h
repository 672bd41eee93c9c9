#pragma once

#include "screens/sales/NamedChoices.h"
#include "ui/ListLayer.h"

/// What the two forms that sell a package share: the shop's packages, the expiry, the seller and the payment type,
/// and the ways out. A form keeps its values, and `fillList` makes its rows from them anew after every change.
class SaleFormLayer : public ListLayer {
public:
    bool init() override;
    void viewWillAppear() override;
    void touchEvent(Node* sender, TouchPhase phase) override;

protected:
    static constexpr int namePickerTag = 308;

    /// The shop's packages, when there is at least one.
    virtual void onProductsLoaded(json::View rows) = 0;
    virtual void onNoProducts() {}
    /// After the payment types, and after the staff.
    virtual void onChoicesLoaded() = 0;
    virtual void onFormChanged() { reloadList(); }

    void requestPaymentTypesAndStaff();
    /// Notes that a picker's answer would be lost on leaving, and shows it.
    void noteChange();
    /// Has the picker's answer of that name pick one of the choices; `then` runs before the form shows it.
    void observeChoice(const char* answerName, NamedChoices& choices, std::function<void()> then = {});

    void pickExpiryDate();
    void pickSeller();
    void pickPaymentType();
    /// Says what is missing in a toast.
    bool checkSellerAndPayment();

    /// Has the screens that show packages reload.
    void announceSale(const Payload& orderId = {});
    /// Ends an enrolment's forms and goes on to the new member's body data.
    void continueWithBodyData();

    int studentId_ = 0;
    std::string expiryDate_;  ///< Empty when the package never expires.
    NamedChoices sellers_;
    NamedChoices paymentTypes_;

private:
    void updateMaxtime(const Payload& date);
    /// Also closes the form that led here.
    void leaveEnrolment(bool animate);

    Label* emptyLabel_ = nullptr;
    bool changed_ = false;
};
