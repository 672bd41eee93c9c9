#pragma once

#include "screens/members/MemberOverviewPage.h"

class BodyFigures;
class PhotoItemNode;

/// The member page of the lists that no screen opens: everything on one tall page, with a cover over the middle while
/// body data or a target is missing.
class StudentInfoPop : public MemberOverviewPage {
public:
    static const LayerPop number;
    static StudentInfoPop* create() { return engine::create<StudentInfoPop>(); }

    bool init() override;

private:
    // Each of these builds downwards from `top_` and moves it on.
    void addHeader();
    void addStatistics();
    void addTarget();
    void addBodyData();
    void addPhotos();
    void addPackagesAndClasses();
    void addBand();
    Button* addRowButton(const std::string& name, float rowHeight);
    /// Returns the label at the row's right end.
    Label* addTitledRow(const std::string& name, const std::string& icon, const std::string& title);
    void addOverlay(float bottom, float top);
    void placeUnits();

    void updateInfo() override;
    void showInfo(json::View info) override;
    void showSummary(json::View info);
    void showLastClass(const std::string& line) override { lastClass_->setText(line); }
    void openTargetEditor(const std::string& weight, const std::string& bodyFat) override;

    Panel* page_ = nullptr;
    float top_ = 0;
    StyledText* summary_ = nullptr;
    StatisticLabels numbers_{};
    StatisticLabels units_{};
    LineProgressNode* targetBar_ = nullptr;
    Label* measureDate_ = nullptr;
    BodyFigures* figures_ = nullptr;
    PhotoItemNode* photos_ = nullptr;
    Label* expired_ = nullptr;
    Label* lastClass_ = nullptr;
    Button* overlay_ = nullptr;
};
