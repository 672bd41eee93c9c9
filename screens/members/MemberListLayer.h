#pragma once

#include <functional>
#include <map>

#include "model/IdIndex.h"
#include "model/People.h"
#include "ui/ListLayer.h"
#include "ui/Widgets.h"

/// Which members a list request asks for.
enum StudentStatus : int {
    StudentStatus_all = 0,
    StudentStatus_active = 1,    ///< with a bought package that still runs
    StudentStatus_finished = 2,  ///< whose packages are all finished
    StudentStatus_trial = 3,     ///< without a bought package
    StudentStatus_bought = 4,
};

/// The base of the member lists. The id of each of its lists is the `StudentStatus` of the members in it.
class MemberListLayer : public ListLayer {
public:
    bool init() override;
    void requestAction() override;
    void requestList(bool pulled = false) override;
    void setCoachId(int coach) { coachId_ = coach; }

protected:
    /// Takes the room of a home tab.
    void fitHomeContent();
    /// Shows that list and loads it.
    void selectedButton(int status);

    virtual std::vector<StudentItem>& members(int status) { return members_[status]; }
    using MembersReader = std::function<std::vector<StudentItem>(json::View rows)>;
    /// Reads the rows of a reply into the list's members, in name order. It runs on the network thread, so it reaches
    /// nothing of the screen's.
    virtual MembersReader membersReader(int status) const;
    /// What takes a reply of a list's members. By default the network thread reads them with `membersReader`, and the
    /// list takes them in their place.
    virtual ApiCompletionCallback onMembers(int status);
    /// When a member was added or changed on the device.
    virtual void postRefreshList() { requestAction(); }
    virtual void addRows(RefreshListView& list, const std::vector<StudentItem>& students) = 0;
    virtual void openMember(const StudentItem& student);

    /// The row of one of the list's members, for `addRows`. A studio has thousands of members, of whom a screen shows a
    /// few, so `makeCell(member)` runs only when the row comes into view, on the member with that id as the list then
    /// holds it.
    template <class MakeCell>
    Panel* lazyRow(const StudentItem& student, int status, Size size, MakeCell makeCell) {
        return ui::lazyListRow(size, student.student_id, [this, status, id = student.student_id, makeCell]() -> Node* {
            const StudentItem* shown = member(status, id);
            return shown ? makeCell(*shown) : nullptr;
        });
    }

private:
    /// The member of that list with that id, wherever it stands now; null when it has gone.
    const StudentItem* member(int status, int id);
    void fillList(RefreshListView& list) final;
    void onRowSelected(RefreshListView& list) final;

    int coachId_ = 0;
    std::map<int, std::vector<StudentItem>> members_;
    /// Where each list holds its members, by id.
    std::map<int, IdIndex<StudentItem>> places_;
};
