#pragma once

#include <set>

#include "model/Products.h"
#include "ui/ListLayer.h"

/// The packages of a member, or those of a coach, from which some can be chosen for another coach.
class StudentProductListPop : public ListLayer {
public:
    static const LayerPop number;
    static StudentProductListPop* create() { return engine::create<StudentProductListPop>(); }
    bool init() override;
    void touchEvent(Node* sender, TouchPhase phase) override;
    void requestList(bool pulled = false) override;

    void setStudentItem(const StudentItem& student) { setStudentId(student.student_id); }
    void setStudentId(int studentId);
    void setCoachItem(const CoachItem& coach);
    /// Starts or ends the choosing of packages to transfer.
    void openEdit(bool on);

private:
    void fillList(RefreshListView& list) override;
    void onRowSelected(RefreshListView& list) override;
    void updateList();
    void addButtons();
    /// Shows the controls of the present mode, and gives the list the room that they leave.
    void arrange();
    void addSelectionHeader();

    bool isCoachMode() const { return coachId_ > 0; }
    bool isSelected(const ProductItem& package) const;
    std::size_t transferableCount() const;
    void switchEditing(Node* control);
    void toggleSelectAll();
    void openTransfer();
    void unbindCoach();

    int studentId_ = 0;
    int coachId_ = 0;
    std::vector<ProductItem> productList_;
    std::set<int> selectedIds_;
    bool editing_ = false;
    bool mayUnbind_ = false;

    Node* titleRow_ = nullptr;
    Node* buyButton_ = nullptr;
    Button* transferButton_ = nullptr;
    Button* unbindButton_ = nullptr;
};
