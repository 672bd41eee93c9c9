#pragma once

#include "ui/Look.h"

/// A block of a class report: how the lesson's time divides into exercise and rest.
class TimeDetailNode : public Widget {
public:
    static TimeDetailNode* create() { return engine::create<TimeDetailNode>(); }
    bool init() override;

    void setTimePercent(int lessonMinutes, int exerciseSeconds, int restSeconds);

private:
    void addHeading();
    void addRing();
    void addTimePanel();
    void lineUpTime(float unitRise);

    Label* percent_ = nullptr;
    Label* lessonLength_ = nullptr;
    Label* minutes_ = nullptr;
    Label* minutesUnit_ = nullptr;
    Label* seconds_ = nullptr;
    Label* secondsUnit_ = nullptr;
    Label* rest_ = nullptr;
    engine::RadialProgress* ring_ = nullptr;
};
