#pragma once

#include "screens/account/StaffHeading.h"
#include "ui/ListLayer.h"

class FigureNode;

/// A card with one of the staff, above the signed-in user's figures of this month.
class CoachInfoLayer : public ListLayer {
public:
    static const LayerPop number;
    static CoachInfoLayer* create() { return engine::create<CoachInfoLayer>(); }

    bool init() override;
    void setCoachItem(const CoachItem& person);
    /// Loads the figures; the card does not do so by itself.
    void requestAction() override;
    void touchEvent(Node* sender, TouchPhase phase) override;

private:
    void fillList(RefreshListView& list) override;
    /// Returns the height of the name's middle.
    float addPerson(Node* card);
    void addFigures(Node* card, float top);

    StaffHeading heading_;
    Label* account_ = nullptr;
    Label* birthday_ = nullptr;
    FigureNode* newStudents_ = nullptr;
    FigureNode* sales_ = nullptr;
    FigureNode* lessons_ = nullptr;
};
