#pragma once

#include "screens/members/MeasureLayer.h"

/// Records a member's weight and body fat anew, below those of the measurement before.
class UpdateInfoPop : public MeasureLayer {
public:
    static const LayerPop number;
    static UpdateInfoPop* create() { return engine::create<UpdateInfoPop>(); }
    bool init() override;

    /// The measurement before; its height is sent again.
    void setUpdateInfo(int studentId, int height, float weight, float bfr, const std::string& updateTime);

private:
    /// Returns the y at which it ends.
    float addPrevious();
    void addFields(float top);
    void onPicked(MeasureField&) override;
    void onTap(const std::string& name) override;

    Label* previousWeightText_ = nullptr;
    Label* previousBfrText_ = nullptr;
    Label* updateTimeText_ = nullptr;
    MeasureField* weightField_ = nullptr;
    MeasureField* bfrField_ = nullptr;
    Button* updateButton_ = nullptr;
};
