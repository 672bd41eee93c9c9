#pragma once

#include "screens/members/MemberOverviewPage.h"

class BodyFigures;

/// The member page of the student tab. For a member without body data or a target it shrinks to an invitation to
/// enter them.
class StudentDetailInfoPop : public MemberOverviewPage {
public:
    static const LayerPop number;
    static StudentDetailInfoPop* create() { return engine::create<StudentDetailInfoPop>(); }

    bool init() override;

private:
    /// What only the full form has.
    struct FullForm {
        LineProgressNode* targetBar = nullptr;
        StatisticLabels numbers{};
        AddTextFormNode* classRecordRow = nullptr;
        AddTextFormNode* bodyDetailRow = nullptr;
        BodyFigures* figures = nullptr;
        AddTextFormNode* packageRow = nullptr;
    };

    void addHeader();
    void handleUserInfo(bool full);
    void addTopInfo(FullForm& form);
    void addTargetBlock(FullForm& form);
    void initUserInfo();
    AddTextFormNode* initCourseInfo();

    void updateInfo() override;
    void showInfo(json::View info) override;
    void showLastClass(const std::string& line) override;
    void openTargetEditor(const std::string& weight, const std::string& bodyFat) override;

    StyledText* finishedLessons_ = nullptr;
    std::optional<FullForm> form_;
};
