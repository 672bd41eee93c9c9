#pragma once

#include "screens/courses/TrainingItemLayer.h"

/// The training item picker that narrows down the catalogues which are already loaded.
class AddClassItemPop : public TrainingItemLayer {
public:
    static const LayerPop number;
    static AddClassItemPop* create() { return engine::create<AddClassItemPop>(); }

    AddClassItemPop() : TrainingItemLayer(130) {}

private:
    void chooseTraining(int id) override;
    void chooseSport(int id) override;
    void chooseEquipment(int id) override;
    void showNoTrainings() override { createSecondButtonList({}, {}); }
};
