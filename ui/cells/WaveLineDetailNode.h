#pragma once

#include <vector>

#include "ui/Look.h"

/// The heart rates of a finished class as an area chart, green inside the target zone.
class WaveLineDetailNode : public Widget {
public:
    static WaveLineDetailNode* create() { return engine::create<WaveLineDetailNode>(); }
    bool init() override;

    /// Called once. The runs of samples lie side by side, and the zone between the two limits (bpm) fills the chart but
    /// for the margins. Without limits there is no scale, and so no curve.
    void setWaveLineInfo(const std::vector<std::vector<int>>& runs, int ratio, int lowLimit, int highLimit,
                         int bottomMargin, int topMargin);

private:
    struct Scale;

    void addLimitLine(int bpm, float y);
    void drawColumn(Vec2 from, Vec2 to, const Scale& scale);

    Canvas* chart_ = nullptr;
};
