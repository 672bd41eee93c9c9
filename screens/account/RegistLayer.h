#pragma once

#include "screens/account/NewPasswordLayer.h"

/// The form for a new account. The server has no SMS code for registering, so the form checks its input and knows what
/// to do with the replies, but sends nothing.
class RegistLayer : public NewPasswordLayer {
public:
    static const LayerPop number;
    static RegistLayer* create() { return engine::create<RegistLayer>(); }

    bool init() override;
    void touchEvent(Node* sender, TouchPhase phase) override;

    void onSendCodeDone(const Reply& reply);
    void onRegistDone(const Reply& reply);

private:
    void addFields();
    void addAgreement();
    void addRegisterButton();
    void toggleAgreement();
    void sendSMS() override;
    void checkForm();

    Button* checkBox_ = nullptr;
    bool agreed_ = true;
};
