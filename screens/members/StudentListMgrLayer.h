#pragma once

#include "screens/members/MemberListLayer.h"

class LetterIndex;

/// The student tab: the members who bought a package and those on trial, by letter. A shop manager gets it as a pop.
class StudentListMgrLayer : public MemberListLayer {
public:
    static const LayerPop number;
    static StudentListMgrLayer* create() { return createAs(true); }
    static StudentListMgrLayer* createTab() { return createAs(false); }

    bool init() override;
    void viewWillAppear() override { requestAction(); }
    void refreshData() override;
    void touchEvent(Node* sender, TouchPhase phase) override;

private:
    static StudentListMgrLayer* createAs(bool pop);
    /// Returns the height that is left below it.
    float addTabBar(float top);
    void addLetteredList(StudentStatus status, float listHeight, const std::string& indexName);
    void showIndexOf(int status);
    void addRows(RefreshListView& list, const std::vector<StudentItem>& students) override;
    void openMember(const StudentItem& student) override;

    bool isPop_ = false;
    std::map<int, LetterIndex*> indexes_;
};
