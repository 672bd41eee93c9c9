#pragma once

#include <string>
#include <vector>

#include "ui/Look.h"

/// One sector of a `CircleDetailNode`.
struct DetailItem {
    std::string name;
    int count = 0;
    std::string text;  ///< Follows the count.
};

/// A ring that is divided into labelled sectors, clockwise from 12 o'clock.
class CircleDetailNode : public Widget {
public:
    static CircleDetailNode* create() { return engine::create<CircleDetailNode>(); }
    bool init() override;

    void setDetailList(const std::vector<DetailItem>& items);
    void setPercentageText(int number);
    /// This ring does not move.
    void startProgress(int /*done*/, float /*seconds*/, float /*from*/, float /*to*/, float /*turn*/) {}

private:
    ImageView* addSpoke(float degrees);
    void addPlate(const DetailItem& item, float degrees);

    Label* number_ = nullptr;
};
