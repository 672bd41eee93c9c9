#pragma once

#include "screens/members/FormLayer.h"
#include "screens/members/PhoneForm.h"

/// The first step of the enrolment wizard: finds a person by phone number, or binds one by an SMS code.
class AddUserPop : public FormLayer, public engine::EditBoxDelegate {
public:
    static const LayerPop number;
    static AddUserPop* create() { return engine::create<AddUserPop>(); }
    bool init() override;
    void editBoxReturn(EditBox* box) override;

    void setType(EnrolType type);
    /// The shop that gets the manager.
    void setShopId(int shopId) { person_.shopId = shopId; }

private:
    void addFields();
    AutoTextField* addNumberField(float editWidth, float y);
    void onTap(const std::string& name) override;

    void lookUp();
    void sendCode();
    void next();
    void openProfileStep();

    Enrolee person_;
    PhoneForm phone_{*this, person_};
    Button* nextButton_ = nullptr;
};
