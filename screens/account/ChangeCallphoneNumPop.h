#pragma once

#include "ui/BaseLayer.h"
#include "ui/PendingRequest.h"

class AddMainButtonNode;
class FormField;

/// Moves the account to a new phone number, proven by the password and an SMS code. That ends the session.
class ChangeCallphoneNumPop : public BaseLayer {
public:
    static const LayerPop number;
    static ChangeCallphoneNumPop* create() { return engine::create<ChangeCallphoneNumPop>(); }

    bool init() override;
    void touchEvent(Node* sender, TouchPhase phase) override;

private:
    void addRows();
    void sendSMS();
    void onCodeSent(const Reply& reply);
    void changeAccount();
    void onAccountChanged(const Reply& reply);
    void showRefusal(const Reply& reply);

    FormField* password_ = nullptr;
    FormField* phone_ = nullptr;
    FormField* code_ = nullptr;
    AddMainButtonNode* codeButton_ = nullptr;
    Button* changeButton_ = nullptr;
    PendingRequest request_;
};
