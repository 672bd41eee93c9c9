/*
 * Lists the members who hold usable packages for a one-to-one course and books the one that is
 * tapped. The answer to requestList is grouped by student in logic().studentProductMap, from which
 * fillList makes one row per member. A member with a single package is booked directly; with
 * several, a sheet over the list asks for one of them. Both ways end in book(), which fills the
 * shared class item and then opens the course editor.
 */
#include "screens/courses/SelectOneStudentLayer.h"

#include "screens/Screen.h"
#include "screens/courses/EditCoursePop.h"
#include "ui/AddTitleFormNode.h"
#include "ui/cells/SelectProductItemNode.h"
#include "ui/cells/StudentListShowItemNode.h"

namespace {

constexpr float packageHeight = 140;
constexpr std::size_t packagesInView = 5;

/// The holder, with the lessons of all packages that were bought by the lesson.
ProductItem summaryOf(const std::vector<ProductItem>& packages) {
    long long lessons = 0;
    for (const ProductItem& package : packages) {
        if (package.course_type_id != CourseType_trial && !isTimeBased(package.course_type_id))
            lessons += package.remaining_course;
    }
    ProductItem summary = packages.front();
    summary.course_type_id = CourseType_private;
    summary.remaining_course = static_cast<int>(std::min<long long>(lessons, std::numeric_limits<int>::max()));
    return summary;
}

}  // namespace

bool SelectOneStudentLayer::init() {
    if (!BookingPickerLayer::init()) return false;
    addTitleBar(tr(Text::selectStudent));
    addAllSwitch();
    loadPop();
    addList(contentFrame());
    addSheet();
    return true;
}

void SelectOneStudentLayer::addSheet() {
    overlay_ = ui::addButton(
        this, {.name = "close_select", .picture = "black_bg.png", .size = size(), .position = center(), .z = 1},
        touchHandler());
    overlay_->setVisible(false);
    sheet_ = ui::addButton(
        overlay_,
        {.name = "none", .picture = "white_btn.png", .size = Size(width(), 546), .anchor = anchor::bottomLeft});

    auto* title = RowNode::create<AddTitleFormNode>("white_btn.png", {width(), 108});
    title->setTextContent("选择课程");
    title->setAnchor(anchor::bottomLeft);
    sheetTitle_ = sheet_->addChild(title);

    sheetList_ = sheet_->addChild(RefreshListView::create());
    sheetList_->setBounceEnabled(true);
    sheetList_->addEventListener(
        [this](RefreshListView*, RefreshListView::EventType event, RefreshDirection, const Touch*) {
            if (event == RefreshListView::EventType::ON_SELECTED_ITEM_END && isAlive()) onPackageSelected();
        });
}

void SelectOneStudentLayer::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    // While the sheet is open, these two names just hide it. Once it is hidden they go to the base
    // class like other taps, so the visibility has to be checked first.
    if (overlay_->isVisible() && (name == "close_select" || name == "RightButton")) return overlay_->setVisible(false);
    BookingPickerLayer::touchEvent(sender, phase);
}

void SelectOneStudentLayer::requestList(bool) {
    requestPackages(0, "10111", CourseType_private, [](json::View rows) {
        // The map is cleared when the answer arrives and not when the request is sent, so the old
        // entries stay usable in between.
        logic().studentProductMap.clear();
        for (const ProductItem& package : readRows(rows, readProduct)) {
            // An entry comes into being with its first usable package, so no member in the map has
            // an empty list, and front() can be called on it in fillList and onRowSelected.
            if (package.remaining_course > 0 || isTimeBased(package.course_type_id))
                logic().studentProductMap[package.student_id].push_back(package);
        }
    });
}

void SelectOneStudentLayer::fillList(RefreshListView& list) {
    setNoDataTipsVisible(logic().studentProductMap.empty());
    for (const auto& [studentId, packages] : logic().studentProductMap) {
        auto* cell = RowNode::create<StudentListShowItemNode>("class_item_bg.png", {width(), 146});
        cell->setClassItem(summaryOf(packages), false);
        list.pushBackCustomItem(ui::listRow(cell, studentId));
    }
}

void SelectOneStudentLayer::onRowSelected(RefreshListView& list) {
    // The row's tag is the student id. It is looked up again, because the map may have been
    // refilled since the row was made.
    const auto student = logic().studentProductMap.find(list.selectedTag());
    if (student == logic().studentProductMap.end()) return;
    const std::vector<ProductItem>& packages = student->second;
    if (checkBookable(packages.front())) packages.size() == 1 ? book(packages.front()) : showSheet(packages);
}

void SelectOneStudentLayer::showSheet(const std::vector<ProductItem>& packages) {
    // The sheet works on a copy, so that a new answer that clears studentProductMap does not pull
    // the packages away while it is open.
    sheetPackages_ = packages;
    sheetList_->removeAllItems();
    for (const ProductItem& package : packages) {
        auto* cell = RowNode::create<SelectProductItemNode>("white_btn.png", {width(), packageHeight});
        cell->setProductItem(package, true, -1, showsAll());
        sheetList_->pushBackCustomItem(ui::listRow(cell, package.student_product_id));
    }
    // Three packages give a list of 420, while seven are limited to five rows, or 700, and the
    // rest is reached by scrolling. The title and the sheet's height follow from the list's, so
    // they are set after it.
    sheetList_->setSize({width(), std::min(packages.size(), packagesInView) * packageHeight});
    sheetTitle_->setY(sheetList_->height());
    sheet_->setSize({width(), sheetList_->height() + sheetTitle_->height()});
    overlay_->setVisible(true);
}

void SelectOneStudentLayer::onPackageSelected() {
    const auto package = std::ranges::find(sheetPackages_, sheetList_->selectedTag(), &ProductItem::student_product_id);
    if (package == sheetPackages_.end()) return;
    overlay_->setVisible(false);
    book(*package);
}

void SelectOneStudentLayer::book(const ProductItem& package) {
    // The shared class item is filled before the editor opens, so that the editor finds the member
    // in it.
    takePackage(package);
    logic().editClassItem.addStudentItem(package);
    openEditor(EditCoursePop::number);
}
