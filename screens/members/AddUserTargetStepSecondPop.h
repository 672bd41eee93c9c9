#pragma once

#include "screens/members/TargetLayer.h"

/// The last step of the enrolment wizard: sets the member's training target and closes all the steps.
class AddUserTargetStepSecondPop : public TargetLayer {
public:
    static const LayerPop number;
    static AddUserTargetStepSecondPop* create() { return engine::create<AddUserTargetStepSecondPop>(); }
    bool init() override;

    void setStudentId(int studentId, bool wizard, const std::string& weight, const std::string& bfr) override;

private:
    /// Returns the lower one.
    Node* addFields();
    void addScoreBelow(const Node& field);
    void onTap(const std::string& name) override;
    void finishGuide() override;
};
