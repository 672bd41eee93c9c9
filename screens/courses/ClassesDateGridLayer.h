#pragma once

#include "screens/courses/WeekPagerLayer.h"

/// A calendar of one coach's classes by the hour, whose header and hours stay while the weeks turn. Only the week shown
/// is loaded. It has the size of a home tab, but no screen holds it.
class ClassesDateGridLayer : public WeekPagerLayer {
public:
    static ClassesDateGridLayer* create() { return engine::create<ClassesDateGridLayer>(); }

    bool init() override;
    void requestAction() override;
    /// 0 is the signed-in coach.
    void setCoachId(int coachId) { coachId_ = coachId; }

private:
    void initCalendar();
    void loadDate();
    void updateGridDateListTime(const Payload& week);

    WeekPageNode* createPage() const override;
    void onTurned(WeekPageNode*) override { requestAction(); }
    void updateLeftClass() override { requestAction(); }

    int coachId_ = 0;
    Panel* header_ = nullptr;
};
