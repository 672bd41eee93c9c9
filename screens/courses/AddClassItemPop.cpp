/*
 * Answers each choice in the picker from the catalogues in memory. Training, sport and equipment
 * are chosen in turn, and each step offers what the earlier choices have in common. The results go
 * to the base class, which builds the next list and supplies the ids chosen before.
 */
#include "screens/courses/AddClassItemPop.h"

#include "screens/Screen.h"

namespace {

/// An empty entry when the catalogue lacks the id.
template <class Entry>
const Entry& entryOf(const CatalogueSection<Entry>& catalogue, int id) {
    // Static, so that the returned reference outlives the call. Its id lists are empty, so a loop
    // over them does nothing.
    static const Entry none;
    const auto found = std::ranges::find(catalogue.entries, id, &Entry::id);
    return found == catalogue.entries.end() ? none : *found;
}

bool contains(const std::vector<int>& ids, int id) {
    return std::ranges::find(ids, id) != ids.end();
}

}  // namespace

void AddClassItemPop::chooseTraining(int id) {
    Options sports;
    for (int sportId : entryOf(logic().trainingCatalog, id).sports) {
        const SportDataItem& sport = entryOf(logic().sportCatalog, sportId);
        sports.push_back({sport.id, sport.name});
    }
    createSecondButtonList(id, std::move(sports));
}

void AddClassItemPop::chooseSport(int id) {
    Options equipments;
    // Keeps the training's order: if it lists 1, 2, 3 and the sport lists 2, 3, 5, the choice is 2
    // and 3.
    for (int equipmentId : entryOf(logic().trainingCatalog, trainingId()).equipments) {
        if (!contains(entryOf(logic().sportCatalog, id).equipments, equipmentId)) continue;
        const EquipmentDataItem& equipment = entryOf(logic().equipmentCatalog, equipmentId);
        // The ids differ when entryOf gave its empty entry, which must not become a blank option.
        if (equipment.id == equipmentId) equipments.push_back({equipment.id, equipment.name});
    }
    createThirdButtonList(id, std::move(equipments));
}

void AddClassItemPop::chooseEquipment(int id) {
    const std::vector<int>& ofSport = entryOf(logic().sportCatalog, sportId()).movements;
    const std::vector<int>& ofEquipment = entryOf(logic().equipmentCatalog, id).movements;
    const auto& catalogue = logic().movementCatalog.entries;
    std::vector<MovementDataItem> movements;
    for (int movementId : entryOf(logic().trainingCatalog, trainingId()).movements) {
        // All three have to list the movement: 4, 7, 9 for the training, 7, 9 for the sport and 9
        // for the equipment leave 9.
        if (!contains(ofSport, movementId) || !contains(ofEquipment, movementId)) continue;
        const auto found = std::ranges::find(catalogue, movementId, &MovementDataItem::movement_id);
        if (found != catalogue.end()) {
            movements.push_back(*found);
        } else if (movements.empty()) {
            break;
        }
    }
    createFourthPickerList(id, movements, optionsOf(logic().levelCatalog.entries));
}
