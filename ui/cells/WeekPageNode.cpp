/*
 * Lays out a week as tappable cells by day and hour, and draws the classes as blocks on a layer
 * above them. makeGrid has to run before rebuild, which recolours those cells and refills that
 * layer. storeWeek puts a reply into the shared dayClassMap but draws nothing, so a rebuild must
 * follow for it to show. Cells and blocks share one guard, so once a tap has opened a screen,
 * further taps do nothing until updateOpenClicked arrives.
 */
#include "ui/cells/WeekPageNode.h"

#include "app/CourseActions.h"
#include "app/LogicMgr.h"
#include "app/Notifications.h"

using namespace calendar;

namespace {

constexpr Color freeTint{233, 237, 239};
constexpr Color todayTint{206, 213, 224};
constexpr int blocksZ = 100;

// Column 3 gives 3000 plus the row of the hour. makeGrid and rebuild must both use this, or the
// lookup by tag misses the cell.
constexpr int cellTag(int column, int hour) {
    return column * 1000 + hourRow(hour);
}

}  // namespace

bool WeekPageNode::init() {
    observe(notice::updateOpenClicked, [this] { openClicked(); });
    observe(notice::classFinished, [this] { updateLeftClass(); });
    return true;
}

void WeekPageNode::removeChild(Node* child) {
    Requester::willDestorty();
    Widget::removeChild(child);
}

std::string WeekPageNode::getClassState() const {
    return format("本周上课：%d节，本周预约：%d节", finishedCount_, bookedCount_);
}

// The grid

Panel* WeekPageNode::makeGrid(float left) {
    // Set before the first addTile, which reads it for the x position: column 1 lies at left,
    // column 3 two pitches further.
    left_ = left;
    grid_ = Panel::create({left + dayCount * pitch(), gridHeight()});
    for (int column = 1; column <= dayCount; ++column) {
        for (int hour = firstHour; hour < firstHour + hourCount; ++hour) {
            Button* cell = addTile(grid_, column, hourY(hour), cellSize().height,
                                   [=, this] { return beginBooking(column, hour); });
            cell->setName("addClass");
            cell->setTag(cellTag(column, hour));
            cell->setColor(freeTint);
        }
    }
    // A layer of its own lets rebuild drop the blocks and keep the cells.
    blocks_ = grid_->addChild(Node::create(), blocksZ);
    return grid_;
}

Button* WeekPageNode::addTile(Node* parent, int column, float y, float height, std::function<bool()> open) {
    Button* tile = ui::addButton(parent, {.picture = "white_btn.png",
                                          .size = Size(cellSize().width, height),
                                          .anchor = anchor::bottomLeft,
                                          .position = {left_ + (column - 1) * pitch(), y}});
    tile->onTap(guarded([this, open] {
        // The result is stored, so a tap that opens nothing leaves the tiles usable.
        if (!openGuard_) openGuard_ = open();
    }));
    return tile;
}

Button* WeekPageNode::addBlock(int column, float y, float height, const BlockLook& look, std::function<bool()> open) {
    Button* block = addTile(blocks_, column, y, height, std::move(open));
    block->setName(look.name);
    block->setColor(look.tint);
    return block;
}

void WeekPageNode::addBlockText(Button* block, const std::string& text, VAlign alignment) {
    Label* label = ui::addLabel(block, text, {font::regular, 21, color::white}, anchor::middle, block->center());
    label->setTextArea(block->size());
    label->setAlignment(HAlign::center, alignment);
}

// The week

void WeekPageNode::storeWeek(json::View data, CourseTimes times) {
    week_.read(data);
    auto& days = logic().dayClassMap;
    // All days of the week go first, so a day that is missing from the reply doesn't keep its old
    // classes.
    for (int column = 1; column <= dayCount; ++column) days.erase(week_.dayKey(column));
    for (StudentClassItem& course : readCourseList(data, times)) {
        std::vector<StudentClassItem>& day = days[course.dayKey()];
        // A class that was held in another week than it was booked for is there from the last load.
        std::erase_if(day, [&](const StudentClassItem& known) { return known.course_id == course.course_id; });
        day.push_back(std::move(course));
    }
}

void WeekPageNode::rebuild() {
    finishedCount_ = bookedCount_ = 0;
    blocks_->removeAllChildren();
    for (int column = 1; column <= dayCount; ++column) {
        const Color tint = week_.isToday(column) ? todayTint : freeTint;
        for (int hour = firstHour; hour < firstHour + hourCount; ++hour)
            grid_->childTagged(cellTag(column, hour))->setColor(tint);

        const auto day = logic().dayClassMap.find(week_.dayKey(column));
        if (day == logic().dayClassMap.end()) continue;
        // A copy, because classes without students are left out of the drawing only and must stay
        // in the shared map.
        std::vector<StudentClassItem> classes = day->second;
        std::erase_if(classes, [](const StudentClassItem& course) { return course.course_student_list.empty(); });
        addBlocks(column, classes);
    }
}

bool WeekPageNode::beginBooking(int column, int hour) {
    // Before the first reply the cells have no dates.
    if (week_.end.day == 0) return false;

    const DateTime day = week_.date(column);
    const std::string date = week_.dayKey(column);
    // Minutes since midnight: 570 becomes "09:30" below.
    const int minute = logic().getMinutesWithDate(day.year, day.month, day.day, hour, 0, true);
    // Both are emptied before the begin is set, so nothing of an earlier edit gets into this
    // booking.
    logic().editClassData.clearAllData();
    logic().editClassItem.clearAllItem();
    logic().editClassItem.set_ocourse_bespeak_begin_time(
        format("%s %02d:%02d", date.c_str(), minute / 60, minute % 60));
    return book(date, hour);
}
