#pragma once

#include <map>
#include <string>
#include <vector>

#include "model/Courses.h"
#include "ui/ListLayer.h"

/// Lists of courses under tabs, in the size of a home tab. A tab, its list and its courses share one id.
class CourseTabsLayer : public ListLayer {
public:
    bool init() override;
    void requestAction() override { selectedButton(getSelectListViewId()); }
    void touchEvent(Node* sender, TouchPhase phase) override;

protected:
    struct Tab {
        int id;
        std::string title;
    };

    /// The strip of tabs, and a list for each.
    void addTabs(const std::vector<Tab>& tabs, int selectedId, Pull pull);
    /// Shows that list and asks for its courses.
    virtual void selectedButton(int id);

    virtual void addRows(RefreshListView& list, const std::vector<StudentClassItem>& courses) = 0;
    virtual void onCourseSelected(int /*id*/, const StudentClassItem&) {}

    std::map<int, std::vector<StudentClassItem>> courses_;

private:
    void fillList(RefreshListView& list) override;
    void onRowSelected(RefreshListView& list) override;
};
