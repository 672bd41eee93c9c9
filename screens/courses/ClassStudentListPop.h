/*
 * Keeps its own copy of the students to show, which has to be set before the screen appears, as
 * that is when the list is filled.
 */
#pragma once

#include <vector>

#include "model/People.h"
#include "ui/ListLayer.h"

/// Who takes part in a class.
class ClassStudentListPop : public ListLayer {
public:
    static const LayerPop number;
    static ClassStudentListPop* create() { return engine::create<ClassStudentListPop>(); }
    bool init() override;
    void viewWillAppear() override { reloadList(); }
    void touchEvent(Node* sender, TouchPhase phase) override;

    // Only stores the copy: rows already on screen stay until the next reload.
    void setStudentV(const std::vector<StudentItem>& students) { students_ = students; }

private:
    void fillList(RefreshListView& list) override;
    Panel* makeRow(float height) const;
    Panel* makeHeading() const;
    Panel* makeStudentRow(const StudentItem& student) const;

    std::vector<StudentItem> students_;
};
