#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/ScreenRoles.h"
#include "model/LiveClass.h"
#include "ui/BaseLayer.h"
#include "ui/PendingRequest.h"

class ClassingPanel;

/// The class that is being taught, for the phone held sideways: its clock and heart rate, the switch between exercise
/// and rest, and its end. All of the class's state is in `LogicMgr`, so the screen may be closed and built anew.
class ClassingPop : public BaseLayer, public LiveClassRole {
public:
    static const LayerPop number;
    static ClassingPop* create() { return engine::create<ClassingPop>(); }
    bool init() override;
    void viewWillAppear() override;
    void touchEvent(Node* sender, TouchPhase phase) override;
    void restartClassing() override;

private:
    /// A figure, and a caption that follows it as it grows.
    struct Reading {
        Label* figure = nullptr;
        Label* caption = nullptr;
        Vec2 gap;

        static Reading add(Node* parent, Label* figure, Vec2 position, Label* caption, Vec2 gap);
        void show(const std::string& text) const;
    };

    // What the coach sees (ClassingPopLayout.cpp)

    void addBase();
    void addTopRow();
    void addChart();
    void addReadings(const Node& chart);
    void addBottomRow();
    void addOverlay();
    void addPauseMenu();
    void addRestPanel();
    void addCountdown();
    Button* addIconButton(Node* parent, const std::string& name, const std::string& picture, Vec2 position, int z = 0);
    static Reading addPhaseTime(Node* parent, Vec2 position);

    // Teaching (ClassingPop.cpp)

    void countdown();
    void endCountdown();
    void startExercise();
    void switchPhase();
    void enterPhase(ActionType phase);
    void showPhase();
    void refreshTime();
    void updateHeartRate(const Payload& bpm);
    void drawCurve();
    void receiveConnected();

    /// The pause menu or the rest panel; null hides the overlay.
    void showOverlay(const Node* content);
    void minimise();

    // The plan and the end of the class (ClassingPopFinish.cpp)

    void addPanels();
    void panelTapped(const std::string& name);
    void requestCourseInfo();
    void parseCourseInfo(json::View data);
    void reloadList();
    void updateChoiceClass();
    void countStudents();
    void selectedUserItemEvent();
    void askToFinish();
    void showConfirmation(const ClassingPanel* panel);
    void selectAllStudents();
    /// These two give the last one first.
    std::vector<int> selectedStudentIds() const;
    std::vector<std::vector<std::string>> completionRows() const;
    void finishCourse();
    void sendFinish();
    void onFinishCourseDone();
    /// A refused end: the server's class has changed or is gone, and no second try could succeed as it is.
    void reloadRefusedClass();
    void takeChangedClass(json::View data);
    void endClassThatIsGone();
    void endClassThatTheServerEnded();

    int counter_ = 3;
    bool resumed_ = false;
    bool planLoaded_ = false;
    /// Until the coach has confirmed who came, all count.
    std::optional<std::vector<int>> pickedStudentIds_;
    PendingRequest finishing_;
    /// The end waits for the outbox to keep the class's last batch.
    bool endWaits_ = false;

    Node* base_ = nullptr;
    Button* deviceButton_ = nullptr;
    Button* phaseButton_ = nullptr;
    Button* listButton_ = nullptr;
    Label* elapsed_ = nullptr;
    Label* duration_ = nullptr;
    Canvas* curve_ = nullptr;
    Reading heartRate_;
    Reading calories_;
    Reading phaseTime_;
    Reading listPhaseTime_;
    Reading restTime_;
    Reading restHeartRate_;

    Node* overlay_ = nullptr;
    Node* pauseMenu_ = nullptr;
    Node* restPanel_ = nullptr;
    Node* countdownOverlay_ = nullptr;
    Label* countdownNumber_ = nullptr;

    ClassingPanel* planPanel_ = nullptr;
    ClassingPanel* movementPanel_ = nullptr;
    ClassingPanel* studentPanel_ = nullptr;
};
