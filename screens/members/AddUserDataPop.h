#pragma once

#include "screens/members/FormLayer.h"
#include "screens/members/ProfileForm.h"

/// The profile step of the enrolment wizard. A member goes on to the packages; for staff the wizard ends here.
class AddUserDataPop : public FormLayer {
public:
    static const LayerPop number;
    static AddUserDataPop* create() { return engine::create<AddUserDataPop>(); }
    bool init() override;
    void viewWillAppear() override;

    /// Comes before the other three.
    void setType(EnrolType type);
    void setShopId(int shopId) { person_.shopId = shopId; }
    void setCoachInfo(const CoachItem& staff);
    void setStudentInfo(const StudentItem& student);

private:
    void addFields();
    void onTap(const std::string& name) override;

    void next();
    /// Once the server has the whole profile.
    void goOn();
    void addManager();
    void listManager() const;

    Enrolee person_;
    ProfileForm profile_{*this, person_, [this] { edited_ = true; }};
    PendingRequest addingManager_;
    Button* nextButton_ = nullptr;
};
