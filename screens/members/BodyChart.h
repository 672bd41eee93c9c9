#pragma once

#include <vector>

#include "model/Body.h"
#include "ui/Look.h"

/// The course of one measure as a line over a band, with the value and the date of its first and last point.
class BodyChart : public Canvas {
public:
    static BodyChart* create(float width);

    /// The records come newest first.
    void plot(const std::vector<BodyDataItem>& records, float BodyDataItem::*measure);

private:
    void drawLine(const std::vector<Vec2>& points);
    void mark(Vec2 point, float value, const std::string& date);
};
