#pragma once

#include "screens/members/MeasureLayer.h"
#include "ui/cells/MemberParts.h"

/// The base of the screens that set a member's target weight and body fat, which the server rates as they change.
/// It picks the two in fields; a screen that does otherwise overrides `showTarget` and `chosenTarget`.
class TargetLayer : public MeasureLayer {
public:
    void viewWillAppear() override;

    /// The texts may end in their units. Unless both are given, the screen starts from the member's stored target.
    /// `guided` makes it the last step of a guide or of the wizard.
    virtual void setStudentId(int studentId, bool guided, const std::string& weight, const std::string& bfr);

protected:
    static constexpr char weightCaption[] = "目标体重";
    static constexpr char bfrCaption[] = "目标体脂率";
    static constexpr char weightPlaceholder[] = "请选择学员目标体重";
    static constexpr char bfrPlaceholder[] = "请选择学员目标体脂率";

    /// Numbers without units.
    struct Target {
        std::string weight;
        std::string bfr;

        bool isComplete() const { return !weight.empty() && !bfr.empty(); }
    };
    struct ScoreLook {
        const char* title;
        const char* titleFont = font::semibold;
        TextStyle score{font::number, 128, color::green};
        Color levelColor = color::muted;
    };

    /// The three score texts, hidden until there is a score, for the screen to place.
    void addScore(Node* parent, const ScoreLook& look);
    void getScore();

    /// An empty text leaves that one as it is.
    virtual void showTarget(const Target& target);
    virtual Target chosenTarget() const { return target_; }
    /// Closes the steps that led here.
    virtual void finishGuide();

    void onPicked(MeasureField& field) override;
    void onTap(const std::string& name) override;

    MeasureField* weight_ = nullptr;
    MeasureField* bodyFat_ = nullptr;
    Button* saveButton_ = nullptr;
    Label* scoreTitle_ = nullptr;
    Label* scoreText_ = nullptr;
    Label* levelText_ = nullptr;

private:
    void showStoredTarget(json::View stored);
    void showScore(json::View data);
    void setScoreVisible(bool visible);
    void save();

    bool guided_ = false;
    Target target_;
};
