#pragma once

#include "screens/members/TargetLayer.h"

/// Sets a member's training target in two rows with pickers, from the coach's member page.
class GuideAddUserTargetPop : public TargetLayer {
public:
    static const LayerPop number;
    static GuideAddUserTargetPop* create() { return engine::create<GuideAddUserTargetPop>(); }
    bool init() override;

private:
    void addRows();
    void addScoreBlock();
};
