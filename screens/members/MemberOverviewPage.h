#pragma once

#include <array>
#include <optional>

#include "screens/members/MemberPage.h"

class LineProgressNode;

/// What the two overviews of a member share: the same record, and the ways to the same pages.
class MemberOverviewPage : public MemberPage {
public:
    void touchEvent(Node* sender, TouchPhase phase) override;

protected:
    struct Statistic {
        const char* key;
        const char* caption;
        const char* unit;
    };
    static constexpr std::array<Statistic, 3> statistics{{{"this_month_finished_course", "本月出勤", "次"},
                                                          {"total_exercise_time", "总运动时长", "分钟"},
                                                          {"course_average_score", "平均完成分", "分"}}};
    using StatisticLabels = std::array<Label*, statistics.size()>;

    /// Asks for the member's record with all its parts; `showInfo` gets it.
    void requestInfo();
    /// Of any coach for 0. `showLastClass` gets the line about it, if there was a class.
    void requestLastClass(int coachId);
    virtual void showInfo(json::View info) = 0;
    virtual void showLastClass(const std::string& line) = 0;
    virtual void openTargetEditor(const std::string& weight, const std::string& bodyFat) = 0;

    /// Whether the member has body data and a target; nothing when the record leaves that open.
    static std::optional<bool> isComplete(json::View info);
    /// Empty when no package has expired.
    static std::string expiryWarning(json::View info);
    static LineProgressNode* addTargetBar(Node* parent, float top);
    static void showTargetScore(LineProgressNode& bar, json::View info);
    static void showStatistics(const StatisticLabels& numbers, json::View info);
    float statisticX(std::size_t index) const { return static_cast<float>(2 * index + 1) * width() / 6; }

private:
    void openBodyGuide();

    std::string targetWeightText_;
    std::string targetBfrText_;
};
