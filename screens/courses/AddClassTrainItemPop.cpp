/*
 * Shows the trainings on the left and the movements of the chosen one on the right, with a search
 * list that takes the place of both. A tick writes straight into the shared plan, and the tick
 * marks, the number on the confirm button and the counts by category are all derived from it.
 * Movements are requested whenever the page is about to appear and after a custom one was added.
 * The first tick copies the plan: going back restores that copy after a question, confirming keeps
 * the changes, and both post the same notice before the page closes.
 */
#include "screens/courses/AddClassTrainItemPop.h"

#include <set>

#include "screens/Screen.h"
#include "screens/courses/AddCustomMovmentPop.h"
#include "screens/courses/PlanParts.h"
#include "ui/AddCourseSubTitleNode.h"
#include "ui/AddCourseTitleNode.h"
#include "ui/AddSearchItemNode.h"

namespace {

constexpr float searchBarHeight = 120;
constexpr float categoryWidth = 194;
constexpr float rowHeight = 112;
constexpr float searchRowHeight = 100;
constexpr char customRowName[] = "custom_form";

auto findPlanned(int movementId) {
    // Planned items hold their ids as text, so the number is converted before comparing. The
    // result is the end iterator for a movement that isn't planned, and holds only until the plan
    // changes.
    return std::ranges::find(plan::movements(), std::to_string(movementId), [](const ClassInfoItem& planned) {
        return planned.values[ClassInfoItem::movementIdPlace];
    });
}

int plannedCount(int trainingId) {
    return static_cast<int>(std::ranges::count(
        plan::movements(), std::to_string(trainingId),
        [](const ClassInfoItem& planned) { return planned.values[ClassInfoItem::trainingIdPlace]; }));
}

/// Until the plan is saved an id only has to tell its cards apart.
int unusedId() {
    // Takes the smallest free number: 3 when the plan has 1, 2 and 4, and 1 when it is empty. The
    // number of a removed item is used again.
    int id = 1;
    while (std::ranges::count(plan::movements(), id, &ClassInfoItem::course_movement_id) > 0) ++id;
    return id;
}

// Copies the catalogue's limits, steps and defaults into a new plan item. Add the item to the plan
// before making the next one, or both get the same id.
ClassInfoItem planned(const MovementDataItem& movement) {
    ClassInfoItem item{.course_movement_id = unusedId(),
                       .training_name = movement.training_name,
                       .movement_name = movement.movement_name,
                       .interval = movement.interval,
                       .max = movement.max,
                       .repetition_interval = movement.sets_interval,
                       .max_repetition = movement.max_sets,
                       .weight_interval = movement.weight_interval,
                       .max_weight = movement.max_weight,
                       .weight_unit = movement.weight_unit};
    item.setIds(movement.training_id, movement.movement_id);
    item.setUnit(movement.unit);
    item.setValue(movement.default_value);
    item.setRepetition(movement.default_sets);
    item.setWeight(movement.default_weight);
    return item;
}

Panel* movementRow(const MovementDataItem& movement, Size size) {
    auto* cell = RowNode::create<AddCourseSubTitleNode>("class_item_bg.png", size);
    cell->setCourseItem(movement.movement_name);
    cell->setCourseTag(movement.movement_id);
    cell->setTrainTag(movement.training_id);
    // The tick is read from the plan when the row is built, so the movement list and the search
    // list agree after a reload.
    cell->setCourseTitleState(findPlanned(movement.movement_id) != plan::movements().end());
    return ui::listRow(cell);
}

}  // namespace

bool AddClassTrainItemPop::init() {
    if (!ListLayer::init()) return false;
    addTitleBar(tr(Text::selectMovements));
    loadPop();
    confirmButton_ = addBottomBar("addsuces", "确认");
    addSearchBar();
    addLists();
    if (const auto& trainings = logic().trainingCatalog.entries; !trainings.empty()) category_ = trainings.front().id;
    // Uses the confirm button and reloads the category list, which highlights category_, so all
    // three have to be ready by now. Without trainings category_ stays 0 and the movement list
    // stays empty.
    showCount();
    observe(notice::updateCustomMovementItem, [this] { requestMovements(); });
    return true;
}

void AddClassTrainItemPop::addSearchBar() {
    searchBar_ = RowNode::create<AddSearchItemNode>("main_btn_bg.png", {width(), searchBarHeight});
    ui::place(this, searchBar_, {width() / 2, getTopY() - searchBarHeight / 2});
    searchBar_->setDelegate(this);
    searchBar_->setSearchCallback("search", touchHandler());
    searchBar_->setCancelCallback("cancel", touchHandler());
}

void AddClassTrainItemPop::addLists() {
    const float top = getTopY() - searchBarHeight;
    addList({0, bottomBarHeight, categoryWidth, top - bottomBarHeight}, Pull::none, categoryList)
        ->setBounceEnabled(false);
    addList({categoryWidth, bottomBarHeight, width() - categoryWidth, top - bottomBarHeight}, Pull::none, movementList)
        ->setVisible(true);
    // Reaches down to 0, across the room of the bottom bar, which is hidden while searching.
    addList({0, 0, width(), top}, Pull::none, searchList);
}

void AddClassTrainItemPop::requestMovements() {
    const auto onLoaded = [this](json::View data) {
        logic().loadMovementList(data);
        reloadMovements();
    };
    api().get_movement_list(0, 0, 0, onSuccess(onLoaded), this, true);
}

// The lists

void AddClassTrainItemPop::fillList(RefreshListView& list) {
    if (list.tag() == categoryList) fillCategories(list);
    if (list.tag() == movementList) fillMovements(list);
    if (list.tag() == searchList) fillSearchResults(list);
}

void AddClassTrainItemPop::fillCategories(RefreshListView& list) {
    for (const TrainingDataItem& training : logic().trainingCatalog.entries) {
        auto* cell = RowNode::create<AddCourseTitleNode>("class_item_bg.png", {categoryWidth, rowHeight});
        cell->setCourseItem(training.name);
        cell->setCourseTitleState(training.id == category_);
        cell->setRedBallState(plannedCount(training.id));
        // The tag is the training id that onRowSelected passes to selectCategory.
        list.pushBackCustomItem(ui::listRow(cell, training.id));
        cell->setName("class_title");
    }
}

void AddClassTrainItemPop::fillMovements(RefreshListView& list) {
    const auto& trainings = logic().trainingCatalog.entries;
    const auto training = std::ranges::find(trainings, category_, &TrainingDataItem::id);
    // An unknown category gets no rows at all, not even the one for a custom movement, whose
    // caption needs the training's name.
    if (training == trainings.end()) return;

    auto* custom = AddTextFormNode::create(AutoTextFieldType::greenCaption, 0, 0, list.width(), rowHeight);
    custom->setLeftText(format("添加%s自定义动作", training->name.c_str()));
    custom->setRightIcon("arrow_right.png");
    list.pushBackCustomItem(ui::fieldRow(custom));
    custom->setName(customRowName);

    // Newest first, so that a movement that was just added is at hand.
    const auto& movements = logic().movementCatalog.entries;
    for (auto movement = movements.rbegin(); movement != movements.rend(); ++movement) {
        if (movement->training_id == category_)
            list.pushBackCustomItem(movementRow(*movement, {list.width(), rowHeight}));
    }
}

void AddClassTrainItemPop::fillSearchResults(RefreshListView& list) {
    // find reports a match at 0 for an empty text, so without this check the whole catalogue would
    // be listed.
    if (searchText_.empty()) return;
    std::set<int> listed;
    for (const MovementDataItem& movement : logic().movementCatalog.entries) {
        if (movement.movement_name.find(searchText_) == std::string::npos) continue;
        // insert gives false for an id that is already in the set, so a movement that the
        // catalogue holds twice gets one row.
        if (listed.insert(movement.movement_id).second)
            list.pushBackCustomItem(movementRow(movement, {list.width(), searchRowHeight}));
    }
}

void AddClassTrainItemPop::reloadMovements() {
    reloadList(movementList);
    RefreshListView& movements = *list(movementList);
    // A category without a saved position starts at the top instead of keeping the offset of the
    // one shown before. A saved offset is applied last, once the rows are there to scroll.
    movements.jumpToTop();
    const auto saved = scrollPositions_.find(category_);
    if (saved != scrollPositions_.end()) movements.setInnerContainerPosition({0, saved->second});
}

// Has to run after each change of the plan. An empty plan gives a disabled 确认, three movements
// give 确认(3). The category rows are rebuilt because their counts come from the plan as well.
void AddClassTrainItemPop::showCount() {
    const std::size_t count = plan::movements().size();
    confirmButton_->setTitle(count == 0 ? "确认" : format("确认(%zu)", count));
    confirmButton_->setEnabled(count > 0);
    reloadList(categoryList);
}

// Choosing

void AddClassTrainItemPop::onRowSelected(RefreshListView& list) {
    if (!list.selectedItem()) return;
    if (list.tag() == categoryList) return selectCategory(list.selectedTag());
    if (auto* row = list.selectedCell<AddCourseSubTitleNode>()) return toggle(*row);
    // A row without a movement cell counts as the custom one only if it holds the child that
    // fillMovements named. The editor is then told the current category.
    if (!list.selectedItem()->childNamed(customRowName)) return;
    if (auto* pop = layers().open<AddCustomMovmentPop>()) pop->setTrainId(category_);
}

void AddClassTrainItemPop::selectCategory(int trainingId) {
    if (trainingId == category_) return;
    // Must come before category_ changes: the offset belongs to the category being left, while
    // reloadMovements looks up that of the new one.
    scrollPositions_[category_] = list(movementList)->getInnerContainerPosition().y;
    category_ = trainingId;
    reloadList(categoryList);
    reloadMovements();
}

void AddClassTrainItemPop::toggle(AddCourseSubTitleNode& row) {
    const auto& catalogue = logic().movementCatalog.entries;
    const auto movement = std::ranges::find(catalogue, row.getCourseTag(), &MovementDataItem::movement_id);
    if (movement == catalogue.end()) return;

    // Copied before the first change and kept from then on, so going back undoes all ticks
    // together, not just the last.
    if (!planBefore_) planBefore_ = plan::movements();
    // One lookup decides both the mark and whether to add or remove. push_back and erase
    // invalidate this iterator, so it isn't used after them.
    const auto ticked = findPlanned(movement->movement_id);
    row.setCourseTitleState(ticked == plan::movements().end());
    if (row.getCourseTitleState()) {
        plan::movements().push_back(planned(*movement));
    } else {
        plan::movements().erase(ticked);
    }
    showCount();
}

void AddClassTrainItemPop::editBoxTextChanged(EditBox*, const std::string& text) {
    searchText_ = text;
    reloadList(searchList);
}

void AddClassTrainItemPop::setSearching(bool searching) {
    confirmButton_->parent()->setVisible(!searching);
    searchBar_->setSearchState(searching);
    // A list shows when both sides agree: while searching that is searchList alone, otherwise the
    // other two.
    for (ListId id : {categoryList, movementList, searchList}) list(id)->setVisible(searching == (id == searchList));
    if (searching) return;
    searchText_.clear();
    reloadList(searchList);
    // Ticks made in the search results reach the movement rows through this reload.
    reloadMovements();
}

void AddClassTrainItemPop::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == "search" || name == "cancel") return setSearching(name == "search");
    if (name == "addsuces") return finish();
    // planBefore_ is set by the first tick, so a visit without ticks closes with no question.
    // Ticking a movement and unticking it again still asks.
    if (name == backButtonName) planBefore_ ? confirm("确定退出动作编辑吗？", [this] { discardTicks(); }) : close();
}

void AddClassTrainItemPop::discardTicks() {
    // Assigned before finish, so that the plan is already restored when the notice goes out.
    plan::movements() = *planBefore_;
    finish();
}

void AddClassTrainItemPop::finish() {
    post(notice::updateClassItemList);
    close();
}
