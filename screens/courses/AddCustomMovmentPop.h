#pragma once

#include "ui/ListLayer.h"
#include "ui/PendingRequest.h"

class AddTextFormNode;

/// Adds a coach's own movement to a training category: its name, and the amount and weight that it starts with.
class AddCustomMovmentPop : public ListLayer, public engine::EditBoxDelegate {
public:
    static const LayerPop number;
    static AddCustomMovmentPop* create() { return engine::create<AddCustomMovmentPop>(); }

    bool init() override;
    void touchEvent(Node* sender, TouchPhase phase) override;
    void editBoxReturn(EditBox*) override { updateSaveButton(); }
    void setTrainId(int id) { trainId_ = id; }

private:
    /// A row whose number and unit come from a picker of two columns.
    struct Quantity {
        std::vector<std::string> numbers;
        std::vector<std::string> units;
        const char* message = nullptr;
        AddTextFormNode* row = nullptr;
        int number = 0;  ///< These two are positions in the columns.
        int unit = 0;
        bool picked = false;
    };

    void prepareQuantities();
    /// Runs once.
    void fillList(RefreshListView& list) override;
    void onRowSelected(RefreshListView& list) override;
    void takeAnswer(Quantity& quantity, const Payload& answer);
    void updateSaveButton();
    void save();

    int trainId_ = 0;
    AddTextFormNode* nameRow_ = nullptr;
    Quantity amount_;
    Quantity weight_;
    Button* saveButton_ = nullptr;
    PendingRequest saving_;
};
