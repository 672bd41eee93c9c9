#pragma once

#include "model/Courses.h"
#include "ui/ListLayer.h"
#include "ui/PendingRequest.h"

class AutoTextField;
class AvatarNode;

/// Composes a new course beneath the figures of its students' last lesson. What it saves is
/// `LogicMgr::editClassData`, whose times are whole moments here.
class AddNewClassPop : public ListLayer {
public:
    static const LayerPop number;
    static AddNewClassPop* create() { return engine::create<AddNewClassPop>(); }

    bool init() override;
    void viewWillAppear() override;
    void touchEvent(Node* sender, TouchPhase phase) override;
    void setClassItem(const StudentClassItem& course);

private:
    // Each of these three returns the y down to which it reaches.
    float addStudents();
    float addLastLesson(float top);
    float addTimes(float top);
    void addMovementList(float top);

    void requestMovements();
    void takeLastLesson(json::View data);
    void showLastLesson();
    void showRatios(json::View students);
    void showTargetScore(json::View data);

    void setBegin(const std::string& moment);
    void setEnd(const std::string& moment);
    void fillList(RefreshListView& list) override;
    void showMovements();
    void deleteRowOf(Node* button);
    void save();

    StudentClassItem course_;
    AvatarNode* students_ = nullptr;
    Label* exerciseTime_ = nullptr;
    Label* timeRange_ = nullptr;
    Label* score_ = nullptr;
    Label* scoreCaption_ = nullptr;
    Label* firstRatio_ = nullptr;
    Label* secondRatio_ = nullptr;
    Label* targetScore_ = nullptr;
    AutoTextField* beginField_ = nullptr;
    AutoTextField* endField_ = nullptr;
    PendingRequest saving_;
};
