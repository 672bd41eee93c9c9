#pragma once

#include "app/ScreenRoles.h"
#include "screens/members/MeasureLayer.h"

/// Records a member's height, weight and body fat, with girths and photos if wanted. As a guide it leads on to the
/// training target; otherwise it adds a measurement and closes.
class GuideAddUserBodyPop : public MeasureLayer, public BodyGuideRole {
public:
    static const LayerPop number;
    static GuideAddUserBodyPop* create() { return engine::create<GuideAddUserBodyPop>(); }
    bool init() override;
    void viewWillAppear() override { getUserInfo(); }

    void setStudentInfo(int studentId, bool guide) override { setStudentInfo({.student_id = studentId}, guide); }
    void setStudentInfo(const StudentItem& student, bool guide);

private:
    enum Row { heightRow = 1, weightRow, bfrRow, moreRow, photoRow };

    void addRows();
    void getUserInfo();
    void recogFormInfo();
    void updateBodyOptional(const Payload& texts);

    void onPicked(MeasureField&) override { recogFormInfo(); }
    void onRowSelected(int tag) override;
    void onTap(const std::string& name) override;
    void record();
    void openTargetStep();

    bool guideMode_ = true;
    MeasureField* height_ = nullptr;
    MeasureField* weight_ = nullptr;
    MeasureField* bodyFat_ = nullptr;
    Button* nextButton_ = nullptr;
};
