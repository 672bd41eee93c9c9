#pragma once

#include <string>

#include "app/ScreenRoles.h"
#include "model/Courses.h"
#include "ui/BaseLayer.h"
#include "ui/PendingRequest.h"

/// What the two screens before a class share: they show its plan, get the heart-rate device connected and accepted by
/// the server, and start the class. Open one through `startCourse` (app/CourseActions.h).
class StartPopBase : public BaseLayer, public CourseRole {
public:
    bool init() override;
    void viewWillAppear() override;
    void refreshData() override { delayInitBluetooth(); }
    void touchEvent(Node* sender, TouchPhase phase) override;

    /// Hands the live class its students, title and limits, and loads the plan.
    void setClassItem(const StudentClassItem& course) override;

protected:
    /// Between the navigation bar and the screen's own bar. The movements follow the rows that the screen adds.
    RefreshListView* addList(float bottom);
    void updateStartButton();

    virtual void showCourse() = 0;
    /// From the data of the course info reply.
    virtual void showFigures(json::View info) = 0;
    virtual Widget* makeMovementRow(const ClassInfoItem& movement) const = 0;
    /// Whether the stored device is connected without being asked for.
    virtual bool reconnects() const = 0;
    virtual void showLinkChanged(bool connected) = 0;
    /// `suffix` is the device's name from its last "-" on; empty when it has none.
    virtual void showDeviceAccepted(const std::string& suffix) = 0;
    virtual void willOpenLiveClass() = 0;

    StudentClassItem course_;
    Button* startButton_ = nullptr;

private:
    void parseCourseInfo(json::View data);
    void reloadList(const std::vector<ClassInfoItem>& plan);
    void delayInitBluetooth();
    void receiveConnected();
    void onDeviceConfig(const Reply& reply);
    void start();
    void onStartCourseDone();

    RefreshListView* list_ = nullptr;
    std::size_t movementRows_ = 0;
    PendingRequest starting_;
};
