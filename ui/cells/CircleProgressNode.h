#pragma once

#include "ui/Look.h"

/// A ring that shows a count against its total, with the count in the middle. It starts full.
class CircleProgressNode : public Widget {
public:
    static CircleProgressNode* create() { return engine::create<CircleProgressNode>(); }
    bool init() override;

    void setPercentageText(int number);
    /// Moves on from where the ring stands, also when it is still on its way.
    void setClasses(int done, int total, bool animated);
    /// The count shows once the ring has arrived. Degrees are clockwise.
    void startProgress(int done, float seconds, float fromPercent, float toPercent, float turnDegrees);

protected:
    virtual TextStyle numberStyle() const { return style::bigNumber; }
    virtual bool hidesEmptyRing() const { return true; }

private:
    Label* number_ = nullptr;
    Node* dotCarrier_ = nullptr;
    ImageView* startDot_ = nullptr;
    engine::RadialProgress* ring_ = nullptr;
};

/// The ring with a quieter number, and with dots that stay at 0.
class ItemDetailNode : public CircleProgressNode {
public:
    static ItemDetailNode* create() { return engine::create<ItemDetailNode>(); }

protected:
    TextStyle numberStyle() const override { return {font::semibold, 72, color::secondary}; }
    bool hidesEmptyRing() const override { return false; }
};
