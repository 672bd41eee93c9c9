#pragma once

#include <array>
#include <optional>

#include "model/Catalogue.h"
#include "ui/BaseLayer.h"

/// What the two training item pickers share. The coach chooses a training, a sport and an equipment from grids of
/// buttons, and then a movement and its values from pickers. A subclass finds what each choice offers next.
///
/// The choices stay on the screen: nothing takes them over, and the save button does nothing.
class TrainingItemLayer : public BaseLayer {
public:
    bool init() override;
    void touchEvent(Node* sender, TouchPhase phase) override;
    /// Offers the trainings of the catalogue as it is now, and chooses the first.
    void loadClassItem() { createTopButtonList(); }

protected:
    struct Option {
        int id = 0;
        std::string name;
    };
    using Options = std::vector<Option>;

    template <class Entry>
    static Options optionsOf(const std::vector<Entry>& entries) {
        Options options;
        for (const Entry& entry : entries) options.push_back({entry.id, entry.name});
        return options;
    }

    /// `headHeight` is the room for the titles above the training grid.
    explicit TrainingItemLayer(float headHeight) : headHeight_(headHeight) {}

    // A button of a grid was tapped. Each ends, now or later, in the call of the same rank below.
    virtual void chooseTraining(int id) = 0;
    virtual void chooseSport(int id) = 0;
    virtual void chooseEquipment(int id) = 0;
    /// In place of the first choice when the catalogue is empty.
    virtual void showNoTrainings() {}

    /// Without a training only the placeholders show.
    void createSecondButtonList(std::optional<int> training, Options sports);
    void createThirdButtonList(int sport, Options equipments);
    /// The first movement is proposed, and gives the amounts.
    void createFourthPickerList(int equipment, const std::vector<MovementDataItem>& movements, Options levels);

    int trainingId() const { return trainings_.chosen.value_or(0); }
    int sportId() const { return sports_.chosen.value_or(0); }

    engine::ListView* list_ = nullptr;

private:
    struct Grid {
        Options options;
        std::optional<int> chosen;
    };
    /// A value that comes from a list picker. While its text is empty it shows a prompt.
    struct Value {
        Options options;
        int key = 1;
        std::string text;
    };
    enum ValueKind { movement, amount, repetitions, intensity, valueKindCount };

    void createTopButtonList();
    void proposeValues(const std::vector<MovementDataItem>& movements, Options levels);
    void showListPicker(ValueKind kind) const;
    void takeAnswer(ValueKind kind, const Payload& answer);

    void reloadList();
    void addGridButton(Panel& grid, const Option& option, const std::string& name, Vec2 corner, bool chosen);
    Panel* makeGrid(const Grid& grid, const std::string& name, float headHeight);
    Panel* makeTrainingGrid();
    Panel* makeSportGrid();
    Panel* makeEquipmentGrid();
    Panel* makeValueRow(ValueKind kind);

    const float headHeight_;
    Button* saveButton_ = nullptr;
    Grid trainings_;
    Grid sports_;
    Grid equipments_;
    std::array<Value, valueKindCount> values_;
    bool equipmentShown_ = false;
    bool valuesShown_ = false;
};
