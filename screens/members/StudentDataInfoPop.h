#pragma once

#include "screens/members/MemberPage.h"

class BodyChart;
class BodyFigures;

/// A member's present measurements and the chart of weight or body fat. It fills `LogicMgr::bodyDataList`.
class StudentDataInfoPop : public MemberPage {
public:
    static const LayerPop number;
    static StudentDataInfoPop* create() { return engine::create<StudentDataInfoPop>(); }

    bool init() override;
    void touchEvent(Node* sender, TouchPhase phase) override;

private:
    /// The button that chooses what the chart plots; its name begins those of its icons.
    struct ModeButton {
        std::string name;
        ImageView* icon = nullptr;
        Label* caption = nullptr;

        void setChosen(bool chosen) const;
    };

    void addHeader();
    void addChart();
    ModeButton addModeButton(Node* block, float x, const std::string& name, const std::string& caption);
    void chooseChart(bool weight);
    void redrawChart();
    void updateInfo() override;

    BodyFigures* figures_ = nullptr;
    BodyChart* chartDrawNode_ = nullptr;
    ModeButton weightButton_;
    ModeButton bodyFatButton_;
    bool isWeightChart_ = true;
};
