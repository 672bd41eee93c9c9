/*
 * Lays out module cells in a grid of four columns under a title and reuses them from one list to
 * the next. A hidden cell counts as spare: setModuleCellInfo hides them all, and placeCell takes
 * spare ones back through getModuleCellNode. Cells are not removed here, so the pool stays as
 * large as the longest list has needed.
 */
#include "ui/cells/ModuleCellCollectionNode.h"

#include <algorithm>

#include "ui/VisibleRect.h"
#include "ui/Widgets.h"

namespace {

constexpr int columns = 4;
constexpr float rowHeight = 150;

}  // namespace

bool ModuleCellCollectionNode::init() {
    setSize({VisibleRect::width(), 0});
    title_ = ui::addLabel(this, " ", style::plainBodyWhite, anchor::topLeft, {});
    titleHeight_ = title_->height();
    title_->setX(titleHeight_);
    divider_ = ui::addImage(this, "loading_line_10p.png", anchor::middleBottom, {width() / 2, 0});
    divider_->setScale(1.5f, 1);
    return true;
}

// Reaches the cells only when they are next placed, so call it before setModuleCellInfo.
void ModuleCellCollectionNode::setCallback(const std::string& name, TouchCallback callback) {
    cellName_ = name;
    callback_ = std::move(callback);
}

ModuleCellNode* ModuleCellCollectionNode::getModuleCellNode() {
    const auto spare = std::ranges::find(cells_, false, &Node::isVisible);
    if (spare != cells_.end()) return *spare;

    ModuleCellNode* cell = cells_.emplace_back(addChild(ModuleCellNode::create()));
    // Stays spare until placeCell shows it.
    cell->setVisible(false);
    return cell;
}

void ModuleCellCollectionNode::setModuleCellInfo(const std::vector<ModuleCellItem>& items) {
    for (ModuleCellNode* cell : cells_) {
        cell->setVisible(false);
        cell->clearAllData();
    }
    // Rounds up: 4 items give 1 row and 5 give 2. An empty list still gets 1, as the signed -1 / 4
    // is 0.
    const auto rows = (std::ssize(items) - 1) / columns + 1;
    // Cells are placed down from the top edge, so the height must be set before them.
    setSize({VisibleRect::width(), rows * rowHeight + titleHeight_});

    int placed = 0;
    for (const ModuleCellItem& item : items) {
        // A skipped item does not raise the index, so it leaves no gap in the grid.
        if (item.id > ModuleId_none) placeCell(item, placed++);
    }
    title_->setY(height() - 5);
    divider_->setY(-5);
}

void ModuleCellCollectionNode::placeCell(const ModuleCellItem& item, int index) {
    const int column = index % columns;
    const int row = index / columns;
    ModuleCellNode* cell = getModuleCellNode();
    // At width 800, index 5 is column 1 of row 1 and lands at x = 1.5 * 800 / 4 = 300, with its y
    // 225 - 8 below the title's height.
    cell->setPosition({(column + 0.5) * width() / columns, height() - titleHeight_ - (row + 0.5) * rowHeight + 8});
    // Must happen before the next cell is fetched, or the same one would be handed out again.
    cell->setVisible(true);
    cell->setModuleId(item.id);
    cell->setModuleType(item.type);
    cell->setModuleValue(item.value);
    cell->setIconUrl(item.iconUrl);
    cell->setTitleText(item.title);
    if (callback_) cell->setCallback(cellName_, callback_);
}
