/*
 * Declares a sign-in form that keeps no copy of the input: its methods read the two fields afresh
 * on each attempt.
 */
#pragma once

#include "ui/BaseLayer.h"

/// The first screen of a signed-out user: phone number and password.
class LoginLayer : public BaseLayer {
public:
    static const LayerPop number;
    static LoginLayer* create() { return engine::create<LoginLayer>(); }

    bool init() override;
    void touchEvent(Node* sender, TouchPhase phase) override;

private:
    void addFields();
    AutoTextField* addField(int captionId, int placeholderId, Vec2 position);
    void addButtons();
    void signIn();
    void onLoginDone(const Reply& reply);

    // Both fields are null until `init` has run `addFields`.
    AutoTextField* phone_ = nullptr;
    AutoTextField* password_ = nullptr;
};
