/*
 * Shows a week of classes as a scrolling grid and books new ones from it. A pull on the list or a
 * call from outside requests the week; the reply is stored, and reloadList then redraws the header
 * and the blocks. Booking takes two steps: book notes the date, raises a blocker and shows a
 * picker, and the picker's answer comes back as a notification to updateClassItemTime. That fills
 * the shared edit item and opens the next screen. The selected date is kept between the two steps
 * and tells whether an answer is awaited.
 */
#include "ui/cells/DateListNode.h"

#include "api/ZR.h"
#include "app/CourseActions.h"
#include "app/LayerPop.h"
#include "app/LogicMgr.h"
#include "app/Notifications.h"
#include "app/PickerAnswer.h"
#include "base/XmlParser.h"
#include "base/util.h"
#include "ui/LayerMgr.h"
#include "ui/VisibleRect.h"

using namespace calendar;

namespace {

constexpr Color nowColor{196, 0, 43};

/// The last part of the picker's answer.
enum BookingKind { oneToOne = 1, group = 2 };

/// Where the list stands for the hour in this row, when `half` rows fill half the view.
float percentFor(int row, float half) {
    // `half` is counted in rows. The first rows are in view without scrolling, and the last ones
    // at the very end.
    if (row < half) return 0;
    if (row > hourCount - half) return 100;
    const int above = static_cast<int>(half);
    const int steps = row - above + (row >= 2 * half ? 5 : 1);
    // Whole percent, rounded down. With half 4 and, say, 16 hours, row 6 gives 3 steps of 12, so
    // 25; the clamp keeps the result within 0 to 100.
    return std::clamp(steps * 100 / (hourCount - above), 0, 100);
}

bool openBlock(const StudentClassItem& course) {
    const bool prepared = course.course_status == CourseStatus_booked && course.course_movement_number > 0;
    // A prepared class is refused while another class is running, with a tip. Unplanned and
    // finished ones can be opened at that time too.
    if (!prepared || logic().getRunningType() == RunningType_none) return openNextStep(course);
    layers().addTips("上课时不能修改课程哦！");
    return false;
}

}  // namespace

bool DateListNode::init() {
    if (!WeekPageNode::init()) return false;
    setSize({VisibleRect::width(), logic().getContentHeight()});
    addLoadingBox(*this, LoadingBoxOwner_calendar);
    header_ = addHeader(this);
    addList();
    // Lies above everything else and has no handler of its own: while the picker is open it takes
    // the touches meant for the page.
    pickerBlocker_ = ui::addButton(this, {.name = "close_select", .size = size(), .position = center(), .z = 1000});
    pickerBlocker_->setVisible(false);
    observe(notice::updateClassItemTime, [this](const Payload& answer) { updateClassItemTime(answer); });
    return true;
}

void DateListNode::onSizeChanged() {
    WeekPageNode::onSizeChanged();
    // The blocker is the last part that init creates, so once it exists the header and the list do
    // too.
    if (!pickerBlocker_) return;  // still being built
    header_->setY(height() - headerHeight);
    list_->setSize({width(), height() - headerHeight});
    pickerBlocker_->setSize(size());
    pickerBlocker_->setPosition(center());
}

void DateListNode::addList() {
    list_ = addChild(RefreshListView::create());
    list_->setSize({width(), height() - headerHeight});
    list_->setBounceEnabled(true);
    list_->setLoadingColor({3, 244, 138});
    list_->addEventListener([this](RefreshListView*, RefreshListView::EventType event, RefreshDirection direction,
                                   const Touch*) { selectedRefreshItemEvent(event, direction); });
    pushGrid(*list_, makeGrid(pitch()));
    addHourLabels(grid_);
}

// Loading

void DateListNode::selectedRefreshItemEvent(RefreshListView::EventType event, RefreshDirection direction) {
    if (event == RefreshListView::EventType::ON_REFRESH_END) return reloadList();
    if (event != RefreshListView::EventType::ON_REFRESH_START) return;
    // Remembered because the loading item has to be hidden at the same end when the reply arrives.
    pulledEnd_ = direction;
    requestList();
}

void DateListNode::updateLeftClass() {
    postMsg(true);
    requestList();
}

void DateListNode::requestList() {
    ZR::getInstance()->get_course_list(0, CourseFilter_all, 1, 0, 1, 0, 0, 0,
                                       onSuccess([this](json::View data) { parseCourseList(data); }), this, true,
                                       CoursePeriod_week, weekOffset_);
}

void DateListNode::parseCourseList(json::View data) {
    storeWeek(data, CourseTimes::booked);
    // After a pull the loading item is put away first, and the redraw comes with the list's
    // ON_REFRESH_END event. Without a pull there is no such event to wait for, so the list is
    // redrawn at once.
    list_->hasLoadingItem() ? list_->hideLoadingItem(pulledEnd_, true) : reloadList();
}

void DateListNode::reloadList() {
    showWeek(header_, week());
    rebuild();
    // The offset is tested first, so the wish to scroll survives while another week is shown and
    // is used up on the current one. The exchange makes it happen once.
    if (weekOffset_ == 0 && std::exchange(scrollToNowPending_, false)) scrollToNow();
    // Also once for each request: the flag is cleared as it is read, and the notice goes out after
    // the rebuild.
    if (std::exchange(notifyAfterRebuild_, false)) engine::post(notice::updateClassState);
}

void DateListNode::addBlocks(int column, std::span<const StudentClassItem> classes) {
    const float halfRow = pitch() / 2;
    for (const StudentClassItem& course : classes) {
        const bool booked = course.course_status == CourseStatus_booked;
        // The bools add 1 or 0 to the counters, so a class in any other state counts in neither.
        const bool finished = course.course_status == CourseStatus_finished;
        bookedCount_ += booked;
        finishedCount_ += finished;
        const BlockLook look = finished                            ? finishedLook
                               : !booked                           ? BlockLook{"", color::black}
                               : course.course_movement_number > 0 ? preparedLook
                                                                   : unplannedLook;

        // A class shorter than half an hour is drawn as half an hour, so its block keeps a height
        // that can be read and tapped.
        const int endMinute = std::max(course.end_minute, course.begin_minute + halfHour);
        const int length = (endMinute - course.begin_minute) / halfHour;
        // Counted in half hours from firstHour. As y grows upwards, the block's lower edge comes
        // from its end: a class that ends 4 half hours after firstHour has halfHourCount - 4 half
        // rows below it. The gap is added to y and taken from the height, which leaves a space
        // under each block and keeps its upper edge on the line.
        const int end = (endMinute - firstHour * 60) / halfHour;
        // The course is copied into the handler, since the span belongs to the caller. In a state
        // that is neither booked nor finished a tap does nothing.
        Button* block = addBlock(column, (halfHourCount - end) * halfRow + gap, length * halfRow - gap, look,
                                 [course, known = booked || finished] { return known && openBlock(course); });
        const bool byName = course.need_device == NeedDevice_required;
        addBlockText(block, byName ? course.course_student_list.front().student_nickname : course.course_type_name,
                     VAlign::center);
    }
}

void DateListNode::scrollToNow() {
    // Before the first hour or after the last one the nearest row is taken, so the tag looked up
    // below lies within the grid.
    const int hour = std::clamp(DateTime::parse(util::getNowDateTime()).hour, firstHour, firstHour + hourCount - 1);
    grid_->childTagged(hourRow(hour))->setColor(nowColor);
    list_->refreshView();
    // The list's height over the pitch is the number of rows in view, and half of it lets
    // percentFor aim for the middle.
    list_->jumpToPercentVertical(percentFor(hourRow(hour), list_->height() / pitch() / 2));
}

// Booking

bool DateListNode::book(const std::string& date, int hour) {
    std::vector<std::string> begins;
    std::vector<std::vector<std::string>> ends(halfHourCount);
    for (int begin = 0; begin < halfHourCount; ++begin) {
        begins.push_back(halfHourText(begin));
        // Each begin has its own list of ends, holding just the later half hours. Entry i under
        // begin b therefore means half hour b + 1 + i, and the last begin still has one end.
        for (int end = begin + 1; end <= halfHourCount; ++end) ends[begin].push_back(halfHourText(end));
    }
    // The answer carries indexes but no date, so the date has to be kept here.
    selectedDate_ = date;
    pickerBlocker_->setVisible(true);
    constexpr int anHourLater = 1;
    // Preselects the tapped hour and an end one hour later: three hours after firstHour the begin
    // is index 6, and end index 1 means half hour 8.
    logic().showMultListPicker(begins, ends, notice::updateClassItemTime, 100, 100, 2 * (hour - firstHour), anHourLater,
                               "-", 1);
    return false;
}

void DateListNode::updateClassItemTime(const Payload& answer) {
    // Comes before the checks, so the page can be used again whatever the answer is.
    pickerBlocker_->setVisible(false);
    // Taking the date out makes it serve one answer. A notification that arrives when no date is
    // waiting is ignored below.
    const std::string date = std::exchange(selectedDate_, {});
    std::vector<std::string> parts;
    if (answer && !date.empty()) XmlParser::parseField(*answer, "|", parts);
    if (parts.size() != 3) return;
    const std::optional<int> begin = pickedIndex(parts[0], halfHourCount);
    // The valid range of the end depends on the begin, so it is read second: with begin 6 there
    // are halfHourCount - 6 ends.
    const std::optional<int> end = begin ? pickedIndex(parts[1], halfHourCount - *begin) : std::nullopt;
    if (!end) return;

    const auto moment = [&](int halfHours) { return date + " " + halfHourText(halfHours) + ":00"; };
    logic().editClassItem.set_ocourse_bespeak_begin_time(moment(*begin));
    // Undoes the shift of the end lists: begin 6 and end index 1 give half hour 8.
    logic().editClassItem.set_ocourse_bespeak_end_time(moment(*begin + 1 + *end));
    // The times are already in the edit item when a screen opens here; a kind other than these two
    // opens nothing.
    const int kind = zr::leadingInteger(parts[2]);
    if (kind == oneToOne) layers().showLayerWithIndex(LayerPop_SelectOneStudentLayer, true);
    if (kind == group) openGroupBooking();
}
