#pragma once

#include "screens/members/MeasureLayer.h"

/// Picks a member's five girths and hands them back to the body data form, which sends them.
class GuideAddUserBodyOptionalPop : public MeasureLayer {
public:
    static const LayerPop number;
    static GuideAddUserBodyOptionalPop* create() { return engine::create<GuideAddUserBodyOptionalPop>(); }
    bool init() override;

    void setStudentInfo(const StudentItem& student);

private:
    void onPicked(MeasureField&) override { saveButton_->setEnabled(true); }
    void onTap(const std::string& name) override;

    std::vector<MeasureField*> fields_;  ///< In the order of `girths`.
    Button* saveButton_ = nullptr;
};
