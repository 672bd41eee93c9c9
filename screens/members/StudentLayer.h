#pragma once

#include "screens/members/MemberListLayer.h"

/// All members of `LogicMgr::studentList`, into which its replies are merged, under an add and a search button. It has
/// the size of a home tab, but no screen holds it.
class StudentLayer : public MemberListLayer {
public:
    static StudentLayer* create() { return engine::create<StudentLayer>(); }

    bool init() override;
    void refreshData() override;
    void touchEvent(Node* sender, TouchPhase phase) override;

private:
    /// Returns the height that is left below it.
    float addHeader();
    void unbindMemberAt(int deleteIndex);

    /// Its one list shows `LogicMgr::studentList`, which the enrolment changes too: its rows copy what they show.
    std::vector<StudentItem>& members(int status) override;
    /// Merged into the shared list, which is the main thread's, on the main thread.
    ApiCompletionCallback onMembers(int status) override;
    void storeMembers(json::View rows, int status);
    void postRefreshList() override { reloadList(); }
    void addRows(RefreshListView& list, const std::vector<StudentItem>& students) override;

    ImageView* filterSprite_ = nullptr;
};
