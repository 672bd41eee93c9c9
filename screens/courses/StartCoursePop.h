/*
 * Adds to `StartPopBase` the rows above the plan and the hooks that fill them. The row pointers
 * are null until `init` has run, and the hooks write through them unchecked.
 */
#pragma once

#include "screens/courses/StartPopBase.h"

class AddTextFormNode;
class CourseListItemNode;

/// The last step before a live class: the course's card, the heart-rate device, the target and the plan.
class StartCoursePop : public StartPopBase {
public:
    static const LayerPop number;
    static StartCoursePop* create() { return engine::create<StartCoursePop>(); }
    bool init() override;

private:
    void addHeaderRows(RefreshListView& list);

    void showCourse() override;
    void showFigures(json::View info) override;
    Widget* makeMovementRow(const ClassInfoItem& movement) const override;
    // Only a required device is connected unasked; for an optional one the user taps the device
    // row.
    bool reconnects() const override { return course_.need_device == NeedDevice_required; }
    void showLinkChanged(bool connected) override;
    void showDeviceAccepted(const std::string& suffix) override;
    void willOpenLiveClass() override;

    CourseListItemNode* card_ = nullptr;
    AddTextFormNode* device_ = nullptr;
    AddTextFormNode* targetScore_ = nullptr;
    AddTextFormNode* duration_ = nullptr;
    AddTextFormNode* movementCount_ = nullptr;
};
