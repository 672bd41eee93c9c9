#pragma once

#include "screens/courses/StartPopBase.h"

class CourseSummaryNode;

/// The last step before a group's class: one summary over the plan, and the heart-rate device in the bottom bar.
class StartClassPop : public StartPopBase {
public:
    static const LayerPop number;
    static StartClassPop* create() { return engine::create<StartClassPop>(); }
    bool init() override;

private:
    Node* addStartBar();
    void addCourseRow();

    void showCourse() override;
    void showFigures(json::View info) override;
    Widget* makeMovementRow(const ClassInfoItem& movement) const override;
    bool reconnects() const override { return course_.need_device != NeedDevice_none; }
    void showLinkChanged(bool connected) override;
    void showDeviceAccepted(const std::string& suffix) override;
    void willOpenLiveClass() override;

    CourseSummaryNode* summary_ = nullptr;
    Label* courseName_ = nullptr;
    Label* deviceId_ = nullptr;
    Button* deviceButton_ = nullptr;
};
