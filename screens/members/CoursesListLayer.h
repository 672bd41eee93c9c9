#pragma once

#include "model/People.h"
#include "ui/ListLayer.h"

/// The package step of the enrolment wizard: lists the drafts in `LogicMgr::productList`, which it starts empty.
class CoursesListLayer : public ListLayer {
public:
    static const LayerPop number;
    static CoursesListLayer* create() { return engine::create<CoursesListLayer>(); }
    bool init() override;
    void touchEvent(Node* sender, TouchPhase phase) override;
    /// Asks only to learn whether the shop sells anything.
    void requestList(bool pulled = false) override;

    void setStudentInfo(const StudentItem& student) { student_ = student; }

private:
    void showShopWithoutProducts();
    void fillList(RefreshListView& list) override;
    void addCreateRow(RefreshListView& list);
    void onRowSelected(RefreshListView& list) override;
    void composePackage() const;
    void endWizard();

    StudentItem student_;
    Button* nextButton_ = nullptr;
    Label* emptyHint_ = nullptr;
};
