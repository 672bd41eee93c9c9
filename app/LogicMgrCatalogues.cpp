// The part of LogicMgr that reads the catalogues of trainings, sports, equipment, movements and levels.

#include "app/LogicMgr.h"
#include "model/Rows.h"

namespace {

// Reading stops at the first member that fails, so a false result can leave `entry` with its id
// already set.
template <class Entry>
bool readNamed(json::View row, Entry& entry) {
    return row.read("id", entry.id) && row.read("name", entry.name);
}

// Lets readRows take an array of plain numbers, such as [3, 5], with the same kind of reader that
// it uses for objects.
bool readId(json::View element, int& id) {
    return element.get(id);
}

bool readLevel(json::View row, LevelDataItem& level) {
    return readNamed(row, level) && row.read("weighted", level.weighted);
}

bool readEquipment(json::View row, EquipmentDataItem& equipment) {
    equipment.movements = readRows(row["movements"], readId);
    return readNamed(row, equipment);
}

bool readSport(json::View row, SportDataItem& sport) {
    sport.equipments = readRows(row["equipments"], readId);
    sport.movements = readRows(row["movements"], readId);
    return readNamed(row, sport);
}

bool readTraining(json::View row, TrainingDataItem& training) {
    training.sports = readRows(row["sports"], readId);
    training.equipments = readRows(row["equipments"], readId);
    training.movements = readRows(row["movements"], readId);
    return readNamed(row, training);
}

// Needs all six members, but writes them one by one: a failure at "max" leaves the id, name and
// unit already changed in `movement`.
bool readAmount(json::View row, MovementDataItem& movement) {
    return row.read("movement_id", movement.movement_id) && row.read("movement_name", movement.movement_name) &&
           row.read("unit", movement.unit) && row.read("max", movement.max) &&
           row.read("default", movement.default_value) && row.read("interval", movement.interval);
}

bool readTrainingAndAmount(json::View row, MovementDataItem& movement) {
    return row.read("training_id", movement.training_id) && row.read("training_name", movement.training_name) &&
           readAmount(row, movement);
}

bool readLoad(json::View row, MovementDataItem& movement) {
    return row.read("weight_unit", movement.weight_unit) && row.read("default_weight", movement.default_weight) &&
           row.read("max_weight", movement.max_weight) && row.read("weight_interval", movement.weight_interval);
}

/// Each group of members is taken whole or not at all; no row is skipped.
bool readMovement(json::View row, MovementDataItem& movement) {
    // Each group reads into a copy, which replaces `movement` only on success. A row whose "max"
    // cannot be read thus loses its training and amount together, yet can still gain its weights
    // from readLoad.
    for (auto readGroup : {readTrainingAndAmount, readLoad}) {
        if (MovementDataItem filled = movement; readGroup(row, filled)) movement = std::move(filled);
    }
    // The result is ignored on purpose: a row without a creator is still a full entry.
    row.read("creater_id", movement.creater_id);
    movement.initKeyword();
    return true;
}

}  // namespace

void LogicMgr::loadLevelList(json::View data) {
    levelCatalog.entries = readRows(data["rows"], readNamed<LevelDataItem>);
}

void LogicMgr::loadMovementList(json::View data) {
    movementCatalog.entries = readRows(data["rows"], readMovement);
}

// Replaces the entries with ones that have only id and name, so movement ids that loadSportsData
// had read go with the old entries.
void LogicMgr::loadEquipmentList(json::View data) {
    equipmentCatalog.entries = readRows(data["rows"], readNamed<EquipmentDataItem>);
}

void LogicMgr::loadSportList(json::View data) {
    sportCatalog.entries = readRows(data["rows"], readNamed<SportDataItem>);
}

void LogicMgr::loadTrainingList(json::View data) {
    trainingCatalog.entries = readRows(data["rows"], readNamed<TrainingDataItem>);
}

void LogicMgr::loadSportsData(json::View sections) {
    const auto load = [sections](auto& catalogue, std::string_view id, auto readEntry) {
        // Cleared before the search, so a catalogue without a matching section ends up empty,
        // though it keeps its former id and name.
        catalogue.entries.clear();
        for (json::View section : sections) {
            if (section["id"].asString() != id || !section["name"].isString() || !section.has("data")) continue;
            catalogue.id = id;
            catalogue.name = section["name"].asString();
            // Appends, since an id may occur more than once: "sport" sections of 2 and 3 accepted
            // rows give 5 entries under the later section's name.
            for (auto& entry : readRows(section["data"], readEntry)) catalogue.entries.push_back(std::move(entry));
        }
    };
    load(levelCatalog, "level", readLevel);
    // Uses readAmount rather than readMovement, so these rows need no training, and weights are
    // not read.
    load(movementCatalog, "movement_list", readAmount);
    load(equipmentCatalog, "equipment", readEquipment);
    load(sportCatalog, "sport", readSport);
    load(trainingCatalog, "training", readTraining);
}
