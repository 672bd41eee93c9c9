#pragma once

#include "screens/courses/TrainingItemLayer.h"

/// The training item picker that asks the server what each choice offers. A choice shows once its reply has come.
class AddClassMultItemPop : public TrainingItemLayer {
public:
    static const LayerPop number;
    static AddClassMultItemPop* create() { return engine::create<AddClassMultItemPop>(); }

    AddClassMultItemPop() : TrainingItemLayer(117) {}
    bool init() override;

private:
    void chooseTraining(int id) override;
    void chooseSport(int id) override;
    void chooseEquipment(int id) override;
};
