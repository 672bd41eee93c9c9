#pragma once

#include "screens/members/MeasureLayer.h"

/// The body data step of the enrolment wizard: three measures that are required, and five girths that are not.
class AddUserBodyPop : public MeasureLayer {
public:
    static const LayerPop number;
    static AddUserBodyPop* create() { return engine::create<AddUserBodyPop>(); }
    bool init() override;
    void viewWillAppear() override { getUserInfo(); }

    /// Outside the wizard it records a new measurement and closes.
    void setStudentInfo(const StudentItem& student, bool wizard);

private:
    void addFields(Node* page);
    void getUserInfo();
    void onTap(const std::string& name) override;
    void save();
    void onRecorded();
    void openPhotoStep() const;

    bool wizard_ = true;
    MeasureField* height_ = nullptr;
    MeasureField* weight_ = nullptr;
    MeasureField* bodyFat_ = nullptr;
    /// All eight, each with its text in the member's record.
    std::vector<std::pair<MeasureField*, std::string StudentItem::*>> fields_;
    Button* nextButton_ = nullptr;
};
