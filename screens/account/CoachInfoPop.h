#pragma once

#include "model/People.h"
#include "ui/BaseLayer.h"
#include "ui/PendingRequest.h"

class AddTextFormNode;

/// One person's avatar, name, sex and birthday. Its editors always change the signed-in user's own profile.
class CoachInfoPop : public BaseLayer {
public:
    static const LayerPop number;
    static CoachInfoPop* create() { return engine::create<CoachInfoPop>(); }

    bool init() override;
    void touchEvent(Node* sender, TouchPhase phase) override;

    /// A shop's manager has the button that takes the role away.
    enum class Mode { plain = 0, shopManager = 3 };
    /// Called once: builds the rows.
    void setCoachItem(const CoachItem& person, UserTypeList type, Mode mode, bool deleteVisible, bool editable);
    /// The shop that the person manages.
    void setShopId(int id) { shopId_ = id; }

private:
    void addRows(UserTypeList type);
    void followOwnProfile();
    void edit(const std::string& rowName);
    void removeManager();
    void onManagerRemoved();

    CoachItem person_;
    bool editable_ = false;
    int shopId_ = 0;
    AddTextFormNode* nameRow_ = nullptr;
    AddTextFormNode* sexRow_ = nullptr;
    AddTextFormNode* birthdayRow_ = nullptr;
    PendingRequest request_;
};
