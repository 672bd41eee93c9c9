#pragma once

#include "ui/AutoTextField.h"
#include "ui/BaseLayer.h"

/// What registering and resetting a password share: a phone number, its SMS code, and a password typed twice.
class NewPasswordLayer : public BaseLayer {
protected:
    /// Once the four fields are made. The code field's item calls `sendSMS`.
    void setUpFields(int passwordCaptionId);
    virtual void sendSMS() = 0;
    void clearWarnings();
    /// Shows the server's message under the field that it is about, if any.
    void showRefusal(const Reply& reply, int phoneRefusal);

    AutoTextField* phone_ = nullptr;
    AutoTextField* code_ = nullptr;
    AutoTextField* password_ = nullptr;
    AutoTextField* confirmation_ = nullptr;
};
