#pragma once

#include <string>

#include "base/Json.h"
#include "ui/Look.h"

/// A row with a member's weight, body fat and height, each followed by its unit and its caption.
class BodyFigures : public Panel {
public:
    struct Look {
        const char* valueFont = font::semibold;
        float heightFontSize = 36;
        Color captionColor = color::muted;
        float valueY = 28;
        /// How much higher a unit stands than its value, and a caption than its unit.
        float unitRise = 5;
        float captionRise = 3;
    };

    static BodyFigures* create(const Look& look) { return engine::make<BodyFigures>(look); }
    explicit BodyFigures(const Look& look);

    /// A figure that the measurement lacks stays as it is.
    void show(json::View body);

private:
    struct Figure {
        Label* value;
        Label* unit;
        Label* caption;
    };

    Figure addFigure(int column, float fontSize, const char* unit, const char* caption);
    void setValue(const Figure& figure, const std::string& text) const;

    Look look_;
    Figure weight_;
    Figure bodyFat_;
    Figure height_;
};
