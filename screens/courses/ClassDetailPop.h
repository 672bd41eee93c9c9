#pragma once

#include <string>
#include <vector>

#include "app/ScreenRoles.h"
#include "model/Courses.h"
#include "ui/ListLayer.h"

/// The report of a finished class: who came, and the first student's heart rates, figures and movements.
class ClassDetailPop : public ListLayer, public CourseRole {
public:
    static const LayerPop number;
    static ClassDetailPop* create() { return engine::create<ClassDetailPop>(); }
    bool init() override;
    void viewWillAppear() override;
    void touchEvent(Node* sender, TouchPhase phase) override;

    /// With `previous`, or for a class that is not finished, the report is that of its students' class before.
    void setClassItem(const StudentClassItem& course, bool previous);
    void setClassItem(const StudentClassItem& course) override { setClassItem(course, false); }

private:
    void readReport(json::View data);
    void fillList(RefreshListView& list) override;
    Panel* makeHeader();
    Panel* makeFigures(const StudentItem& student) const;
    void addMovements(RefreshListView& list, const StudentItem& student) const;

    StudentClassItem course_;
    bool previous_ = false;

    std::string courseName_;
    std::string time_;
    std::string coachName_;
    /// By training.
    std::vector<movement_data> plan_;
    std::vector<StudentItem> students_;
};
