#pragma once

#include <string>
#include <vector>

// The records of the catalogue from which a coach picks the movements of a plan.

struct LevelDataItem {
    int id = 0;
    std::string name;
    float weighted = 0;
};

/// One character of a movement's name, for the search field.
struct KeywordItem {
    std::string keyword;
    int weight = 0;
};

struct MovementDataItem {
    /// Rebuilds `keywords` from the name.
    void initKeyword();

    int training_id = 0;
    std::string training_name;
    int movement_id = 0;
    std::string movement_name;
    int creater_id = 0;  ///< 0 for a built-in movement
    std::vector<KeywordItem> keywords;

    // The amount per set: its unit, range, default and step.
    std::string unit;
    int max = 0;
    int default_value = 0;
    int interval = 0;

    std::string sets_text = "组数";
    int max_sets = 10;
    int default_sets = 4;
    int sets_interval = 1;

    std::string weight_text = "负重";
    std::string weight_unit;
    float max_weight = 0;
    float default_weight = 0;
    float weight_interval = 0;
};

struct EquipmentDataItem {
    int id = 0;
    std::string name;
    std::vector<int> movements;
};

struct SportDataItem {
    int id = 0;
    std::string name;
    std::vector<int> equipments;
    std::vector<int> movements;
};

struct TrainingDataItem {
    int id = 0;
    std::string name;
    std::vector<int> sports;
    std::vector<int> equipments;
    std::vector<int> movements;
};

template <class Entry>
struct CatalogueSection {
    std::string id;
    std::string name;
    std::vector<Entry> entries;
};

using LevelItem = CatalogueSection<LevelDataItem>;
using MovementItem = CatalogueSection<MovementDataItem>;
using EquipmentItem = CatalogueSection<EquipmentDataItem>;
using SportItem = CatalogueSection<SportDataItem>;
using TrainingItem = CatalogueSection<TrainingDataItem>;
