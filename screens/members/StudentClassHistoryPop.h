#pragma once

#include "model/Courses.h"
#include "ui/ListLayer.h"

/// A member's finished classes, a page at a time; each leads to its report.
class StudentClassHistoryPop : public ListLayer {
public:
    static const LayerPop number;
    static constexpr int pageSize = 20;
    static StudentClassHistoryPop* create() { return engine::create<StudentClassHistoryPop>(); }

    bool init() override;
    void touchEvent(Node* sender, TouchPhase phase) override;

    void setStudentId(int id);
    void setStudentItem(const StudentItem& student) { setStudentId(student.student_id); }
    void requestList(bool pulled = false) override;

private:
    void fillList(RefreshListView& list) override;
    void onRowSelected(RefreshListView& list) override;

    int studentId_ = 0;
    /// As they arrived, so a class may be here twice.
    std::vector<StudentClassItem> classItems_;
};
