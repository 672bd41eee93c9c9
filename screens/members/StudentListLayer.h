#pragma once

#include "screens/members/MemberListLayer.h"

/// The members under three tabs: without a package, with one, and finished. It has the size of a home tab, but no
/// screen holds it.
class StudentListLayer : public MemberListLayer {
public:
    static StudentListLayer* create() { return engine::create<StudentListLayer>(); }

    bool init() override;
    void requestAction() override { selectTab(currentTab_); }
    void refreshData() override;
    void touchEvent(Node* sender, TouchPhase phase) override;

private:
    Button* addTab(int column, const std::string& title, StudentStatus status);
    void selectTab(Button* tab);

    MembersReader membersReader(int status) const override;
    void addRows(RefreshListView& list, const std::vector<StudentItem>& students) override;
    Widget* rowOf(const StudentItem& student, int status) const;
    Widget* trialHeading() const;

    Button* currentTab_ = nullptr;
};
