/*
 * Shows the movements of the current course side by side in a horizontal list that covers the
 * screen. Each appearance asks for the plan again, and the reply replaces the stored movements and
 * rebuilds the rows. The status bar is hidden from init until the close button is tapped.
 */
#include "screens/courses/ClassingListPop.h"

#include "screens/Screen.h"
#include "ui/cells/ListItemNode.h"

namespace {

constexpr char closeButtonName[] = "closeList";

}  // namespace

bool ClassingListPop::init() {
    if (!ListLayer::init()) return false;
    logic().visibleStatusBar(false);
    ui::addStretchedImage(this, "list_bg.png", size(), anchor::middle, center());

    RefreshListView* movements = addList({{}, size()});
    movements->setDirection(RefreshListView::Direction::HORIZONTAL);
    movements->setBounceEnabled(false);
    movements->setItemsMargin(26);
    // Top right, for the phone held sideways.
    ui::addButton(this, {.name = closeButtonName, .picture = "close_icon.png", .position = {width() - 80, 80}, .z = 2},
                  touchHandler());
    loadPop();
    return true;
}

void ClassingListPop::viewWillAppear() {
    const auto showPlan = onSuccess([this](json::View data) {
        // The reply replaces the plan as a whole, so a movement that is no longer in it
        // disappears. Until then the earlier rows stay, or none on the first appearance.
        movements_ = readRows(data["movement_list"], readPlanMovement);
        reloadList();
    });
    api().get_course_info(logic().getCourseID(), 1, 0, 0, showPlan, this, true);
}

void ClassingListPop::touchEvent(Node* sender, TouchPhase phase) {
    const std::string name = ui::tappedName(sender, phase);
    if (name == backButtonName) {
        logic().disconnectDevice();
    } else if (name == closeButtonName) {
        // Undoes the call in init; otherwise the screen that follows would be left without a
        // status bar.
        logic().visibleStatusBar(true);
        close();
    }
}

void ClassingListPop::fillList(RefreshListView& list) {
    for (const ClassInfoItem& movement : movements_) {
        auto* cell = RowNode::create<ListItemNode>("input_bg_landspace.png");
        cell->initContentView();
        cell->setTitle(movement.movement_name);
        cell->setRepeat(std::to_string(movement.repetition));
        cell->setValue(std::to_string(movement.value));
        list.pushBackCustomItem(ui::listRow(cell, movement.course_movement_id));
    }
}
