#pragma once

#include "model/People.h"
#include "ui/ListLayer.h"
#include "ui/PendingRequest.h"

class FigureNode;

/// One of the staff as a manager sees them: their figures, the ways to their members and courses, and their role.
class ShopCoachInfoPop : public ListLayer {
public:
    static const LayerPop number;
    static ShopCoachInfoPop* create() { return engine::create<ShopCoachInfoPop>(); }

    bool init() override;
    void setCoachItem(const CoachItem& person);
    void viewWillAppear() override { getCoachInfo(); }
    void touchEvent(Node* sender, TouchPhase phase) override;

private:
    void fillList(RefreshListView& list) override;
    void addTopInfo(Node* block);
    void addBusinessFigures(Node* block);
    Label* addMonthFigure(Node* block, Vec2 position, const std::string& unit, const std::string& caption);
    /// A button along the block's upper edge.
    Button* addRow(Node* block, const std::string& name, float rowHeight);

    void getCoachInfo();
    void showFigures(json::View data);
    void changeRole();
    void showRole();

    CoachItem person_;
    PendingRequest roleChange_;
    Button* roleButton_ = nullptr;
    FigureNode* students_ = nullptr;
    FigureNode* sales_ = nullptr;
    FigureNode* lessons_ = nullptr;
    Label* monthSales_ = nullptr;
    Label* monthLessons_ = nullptr;
};
