/*
 * Declares the page that takes the old password once and the new one twice, and listens to its own
 * edit boxes to learn when the rows are filled.
 */
#pragma once

#include "ui/BaseLayer.h"
#include "ui/PendingRequest.h"

class FormField;

/// Replaces the password, given the old one. That ends the session.
class ChangePasswordPop : public BaseLayer, public engine::EditBoxDelegate {
public:
    static const LayerPop number;
    static ChangePasswordPop* create() { return engine::create<ChangePasswordPop>(); }

    bool init() override;
    void touchEvent(Node* sender, TouchPhase phase) override;
    void editBoxReturn(EditBox* box) override;

private:
    void addRows();
    void changePassword();

    FormField* oldPassword_ = nullptr;
    FormField* newPassword_ = nullptr;
    FormField* confirmation_ = nullptr;
    // Disabled until all three rows hold text.
    Button* changeButton_ = nullptr;
    PendingRequest request_;
};
