/*
 * Declares a `TargetLayer` that overrides how a target is shown and read back.
 */
#pragma once

#include "screens/members/TargetLayer.h"

class AddTargetRulerNode;

/// Sets a member's training target on two rulers.
class GuideAddStudentTargetPop : public TargetLayer {
public:
    static const LayerPop number;
    static GuideAddStudentTargetPop* create() { return engine::create<GuideAddStudentTargetPop>(); }
    bool init() override;

private:
    AddTargetRulerNode* addRuler(Node* page, const char* title, const Measure& measure, float y);
    void addScoreBox(Node* page);
    void showTarget(const Target& target) override;
    Target chosenTarget() const override;

    // Both are set in `init`, which fails if either is missing, so the other methods use them
    // without a check.
    AddTargetRulerNode* weightRuler_ = nullptr;
    AddTargetRulerNode* bfrRuler_ = nullptr;
};
