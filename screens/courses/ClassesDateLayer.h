#pragma once

#include "screens/courses/WeekPagerLayer.h"

/// The calendar view of the courses tab. The neighbouring weeks are loaded before they are turned to.
class ClassesDateLayer : public WeekPagerLayer {
public:
    static ClassesDateLayer* create() { return engine::create<ClassesDateLayer>(); }

    bool init() override;
    void requestAction() override;
    /// The pages fill the layer.
    void onSizeChanged() override;

private:
    WeekPageNode* createPage() const override;
    void onTurned(WeekPageNode* added) override;
    void updateLeftClass() override { loadPage(middlePage); }
    void loadPage(int index);
};
