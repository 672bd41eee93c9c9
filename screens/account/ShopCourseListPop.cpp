/*
 * Lays out a fixed timetable page: a title row above a bar of hours with a two-column table beside
 * it. init puts both rows into one list view, and makeTimetable fills the table with cells from
 * dayColumn. The hour bar and the cells share the same height constants, which keeps hours and
 * rows in line.
 */
#include "screens/account/ShopCourseListPop.h"

#include "app/Text.h"
#include "ui/DataFormNode.h"
#include "ui/LeftTitleRightNode.h"

namespace {

// The labels run from 6:00 to 23:00, as 6 + 17 is the last hour.
constexpr int firstHour = 6;
constexpr int hourCount = 18;
constexpr float hourBarWidth = 118;
constexpr float headHeight = 86;
constexpr float rowHeight = 68;

std::vector<DataFormItem> dayColumn(int column, float width) {
    std::vector<DataFormItem> cells;
    // Row 0 is the head, so a column has 19 cells. Their heights, 86 + 18 * 68 = 1310, add up to
    // the height of the block.
    for (int row = 0; row <= hourCount; ++row) {
        const bool head = row == 0;
        cells.push_back({.tag = DataFormItem::tagAt(column, row),
                         .size = {width, head ? headHeight : rowHeight},
                         .mainText = {.text = head ? "周一 10-09" : " ",
                                      .color = head ? color::secondary : color::text,
                                      .font = font::regular,
                                      .fontSize = 24}});
    }
    return cells;
}

}  // namespace

bool ShopCourseListPop::init() {
    if (!BaseLayer::init()) return false;
    addTitleBar(tr(Text::myShops));
    loadPop();

    constexpr int listId = 1;
    initListViewMap({{.id = listId, .size = {width(), getTopY()}}});
    selectListView(listId);
    for (Widget* row : {makeTitleRow(), makeTimetable()})
        getListViewRefreshDirection(listId).view->pushBackCustomItem(row);
    return true;
}

Widget* ShopCourseListPop::makeTitleRow() const {
    auto* row = LeftTitleRightNode::create();
    row->setButtonTouchName("direction");
    row->setViewContentSize({width(), 84});
    row->setTitle("2018-3月5日～3月6日");
    return row;
}

Widget* ShopCourseListPop::makeTimetable() const {
    auto* block = Panel::create({width(), headHeight + hourCount * rowHeight});
    auto* bar = ui::addColorBlock(block, color::accent.withAlpha(225), {hourBarWidth, block->height()}, {}, 100);
    for (int row = 0; row < hourCount; ++row) {
        ui::addLabel(bar, format("%d:00", firstHour + row), style::smallWhite, anchor::middle,
                     {hourBarWidth / 2, (hourCount - row) * rowHeight});
    }

    auto* table =
        ui::place(block, DataFormNode::create("input_white_bg.png"), block->center() + Vec2(hourBarWidth / 2, 0));
    table->setViewContentSize({width() - hourBarWidth, block->height()});
    table->setFormTouchName("form_button");
    // The column width is half the table's width, so the table must have its size first. The keys
    // match the column numbers used in the cell tags.
    table->setFormData({{1, dayColumn(1, table->width() / 2)}, {2, dayColumn(2, table->width() / 2)}});
    return block;
}

void ShopCourseListPop::touchEvent(Node* sender, TouchPhase phase) {
    if (ui::tappedName(sender, phase) == backButtonName) close();
}
