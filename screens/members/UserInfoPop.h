/*
 * The rows are made once in `init` and refilled at each appearance, while the channel and register
 * date are also kept as text for the pops that change them.
 */
#pragma once

#include "ui/BaseLayer.h"

class AddTextFormNode;

/// A member's profile, of which the coach can change the source channel and the register date.
class UserInfoPop : public BaseLayer {
public:
    static const LayerPop number;
    static UserInfoPop* create() { return engine::create<UserInfoPop>(); }

    bool init() override;
    void viewWillAppear() override;
    void touchEvent(Node* sender, TouchPhase phase) override;
    // Loads nothing itself; the id takes effect at the next `viewWillAppear`.
    void setUserId(int id) { studentId_ = id; }

private:
    void addRows();
    void showProfile(json::View info);
    void showChannel(const Payload& channel);
    void showRegisterDate(const Payload& date);

    int studentId_ = 0;
    // The last known values, empty until a profile or a notice brings them.
    std::string channelText_;
    std::string registerText_;
    // The row pointers are null until `addRows` has run.
    AddTextFormNode* avatar_ = nullptr;
    AddTextFormNode* nickname_ = nullptr;
    AddTextFormNode* sex_ = nullptr;
    AddTextFormNode* birthday_ = nullptr;
    AddTextFormNode* phone_ = nullptr;
    AddTextFormNode* channel_ = nullptr;
    AddTextFormNode* registerDate_ = nullptr;
};
