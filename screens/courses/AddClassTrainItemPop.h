#pragma once

#include <map>
#include <optional>

#include "model/Courses.h"
#include "ui/ListLayer.h"

class AddCourseSubTitleNode;
class AddSearchItemNode;

/// Where a coach ticks the movements of a plan, by category or by search. Each tick changes
/// `LogicMgr::editClassData` at once; leaving without confirming takes the ticks back. The training catalogue is
/// loaded by whoever opens it.
class AddClassTrainItemPop : public ListLayer, public engine::EditBoxDelegate {
public:
    static const LayerPop number;
    static AddClassTrainItemPop* create() { return engine::create<AddClassTrainItemPop>(); }

    bool init() override;
    void viewWillAppear() override { requestMovements(); }
    void touchEvent(Node* sender, TouchPhase phase) override;
    void editBoxTextChanged(EditBox* box, const std::string& text) override;

private:
    enum ListId { categoryList, movementList, searchList };

    void addSearchBar();
    void addLists();
    void requestMovements();

    void fillList(RefreshListView& list) override;
    void fillCategories(RefreshListView& list);
    void fillMovements(RefreshListView& list);
    void fillSearchResults(RefreshListView& list);
    void reloadMovements();
    void showCount();

    void onRowSelected(RefreshListView& list) override;
    void selectCategory(int trainingId);
    void toggle(AddCourseSubTitleNode& row);
    void setSearching(bool searching);
    void discardTicks();
    void finish();

    AddSearchItemNode* searchBar_ = nullptr;
    Button* confirmButton_ = nullptr;
    int category_ = 0;
    /// By category: where its list was scrolled to when it was left.
    std::map<int, float> scrollPositions_;
    std::string searchText_;
    /// The plan as the first tick found it.
    std::optional<std::vector<ClassInfoItem>> planBefore_;
};
