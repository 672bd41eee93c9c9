#pragma once

#include "screens/account/NewPasswordLayer.h"
#include "ui/PendingRequest.h"

/// Lets a signed-out user set a new password with a code sent by SMS.
class ResetPasswordLayer : public NewPasswordLayer {
public:
    static const LayerPop number;
    static ResetPasswordLayer* create() { return engine::create<ResetPasswordLayer>(); }

    bool init() override;
    void touchEvent(Node* sender, TouchPhase phase) override;

private:
    void addFields();
    void addResetButton();
    void sendSMS() override;
    void onSendCodeDone(const Reply& reply);
    void resetPassword();
    void onResetPasswordDone(const Reply& reply);

    Button* resetButton_ = nullptr;
    PendingRequest request_;
};
