/*
 * Turns each choice into a request, loads the reply into the shared catalogue and builds the next
 * list from there. The requests carry the ids chosen so far, so the narrowing is left to the
 * server and nothing is filtered here.
 */
#include "screens/courses/AddClassMultItemPop.h"

#include "screens/Screen.h"

bool AddClassMultItemPop::init() {
    if (!TrainingItemLayer::init()) return false;
    list_->setBounce(true);
    return true;
}

void AddClassMultItemPop::chooseTraining(int id) {
    // Captures the id by value, since the reply may come after this method has returned.
    const auto onSports = [this, id](json::View data) {
        logic().loadSportList(data);
        // Has to follow the load, because the options are read back from the catalogue.
        createSecondButtonList(id, optionsOf(logic().sportCatalog.entries));
    };
    api().get_sport_list(id, onSuccess(onSports), this, true);
}

void AddClassMultItemPop::chooseSport(int id) {
    const auto onEquipments = [this, id](json::View data) {
        logic().loadEquipmentList(data);
        createThirdButtonList(id, optionsOf(logic().equipmentCatalog.entries));
    };
    api().get_equipment_list(trainingId(), id, onSuccess(onEquipments), this, true);
}

void AddClassMultItemPop::chooseEquipment(int id) {
    const auto onMovements = [this, id](json::View data) {
        logic().loadMovementList(data);
        createFourthPickerList(id, logic().movementCatalog.entries, {});
    };
    api().get_movement_list(trainingId(), sportId(), id, onSuccess(onMovements), this, true);
}
