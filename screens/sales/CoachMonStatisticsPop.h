#pragma once

#include "model/Courses.h"
#include "ui/ListLayer.h"

class AddTextFormNode;

/// The signed-in coach's sales and lessons of this month. Trial lessons are left out of both.
class CoachMonStatisticsPop : public ListLayer {
public:
    static const LayerPop number;
    static CoachMonStatisticsPop* create() { return engine::create<CoachMonStatisticsPop>(); }

    bool init() override;
    void viewWillAppear() override { requestAction(); }
    void requestAction() override { selectedButton(getSelectListViewId()); }
    void refreshData() override;
    void requestList(bool pulled = false) override;
    void touchEvent(Node* sender, TouchPhase phase) override;

private:
    enum Tab { salesTab = 1, lessonsTab = 2 };

    void addTabs();
    void selectedButton(int tab);
    void buildHeader();
    void addHeaderRow(Widget* row);
    AddTextFormNode* addFigureRow(const std::string& caption);

    void showSales();
    void showLessons();
    void fillList(RefreshListView& list) override;

    // Both tabs share these; they hold what the selected one shows.
    std::vector<StudentClassItem> monthItems_;
    Panel* headerBox_ = nullptr;
    AddTextFormNode* amountRow_ = nullptr;
    AddTextFormNode* lessonCountRow_ = nullptr;
};
