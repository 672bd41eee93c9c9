#pragma once

#include "screens/members/MemberListLayer.h"

class LetterIndex;

/// The student tab: the members who bought a package and those on trial, by letter. A shop manager gets it as a pop.
class StudentListMgrLayer : public MemberListLayer {
public:
    static constexpr LayerPop number = LayerPop_StudentListMgrLayer;
    static StudentListMgrLayer* create() { return engine::create<StudentListMgrLayer>(); }

    bool init() override;
    void onEnter() override;
    void viewWillAppear() override { requestAction(); }
    void refreshData() override;
    void touchEvent(Node* sender, TouchPhase phase) override;

private:
    /// Returns the height that is left below it.
    float addTabBar();
    void addLetteredList(StudentStatus status, float listHeight, const std::string& indexName);
    void showIndexOf(int status);
    void addRows(RefreshListView& list, const std::vector<StudentItem>& students) override;
    void openMember(const StudentItem& student) override;

    std::map<int, LetterIndex*> indexes_;
};
