/*
 * Holds the measures and the common parts of a week grid. Everything is derived from pitch(), so
 * cells, captions and hour rows line up on any screen width. Week keeps the dates read from the
 * server's reply, and showWeek turns them into header cells that are found again by tag.
 */
#include "ui/cells/CalendarParts.h"

#include <algorithm>

#include "app/LogicMgr.h"
#include "ui/RefreshListView.h"
#include "ui/VisibleRect.h"
#include "ui/cells/MemberParts.h"

namespace calendar {
namespace {

constexpr const char* weekdays[dayCount] = {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"};

Label* addCaption(Node* parent, const std::string& text, const TextStyle& style, VAlign alignment, Vec2 position) {
    Label* caption = ui::addLabel(parent, text, style, anchor::bottomLeft, position);
    caption->setTextArea(cellSize());
    caption->setAlignment(HAlign::center, alignment);
    return caption;
}

}  // namespace

// The extra column holds the hours. A screen 400 wide gives a pitch of 50 and cells of 44.
float pitch() {
    return VisibleRect::width() / (dayCount + 1);
}

Size cellSize() {
    return {pitch() - gap, pitch() - gap};
}

float gridHeight() {
    return hourCount * pitch() + 2 * gap;
}

// Heights count upwards, so the first hour has the highest row: 6 o'clock lies at 16 * pitch() +
// gap and 22 o'clock at gap.
float hourY(int hour) {
    return (firstHour + hourCount - 1 - hour) * pitch() + gap;
}

std::string halfHourText(int halfHours) {
    return format("%d:%02d", firstHour + halfHours / 2, halfHours % 2 * halfHour);
}

void Week::read(json::View data) {
    std::string text;
    if (data.read("time_begin", text)) begin = DateTime::parse(text);
    if (data.read("time_end", text)) end = DateTime::parse(text);
    if (data.read("time_today", text)) today = DateTime::parse(text);
    data.read("time_begin_week", number);
}

DateTime Week::date(int column) const {
    // Counting from both ends needs no month's length.
    const int day = end.day - (dayCount - column);
    // Relies on `begin` being column 1 and `end` column 7. For a week from 29 March to 4 April,
    // column 4 gives 4 - 3 = 1 April, while column 3 gives 0 and so falls back to 29 + 2 = 31
    // March.
    return day >= 1 ? DateTime{end.year, end.month, day} : DateTime{begin.year, begin.month, begin.day + column - 1};
}

std::string Week::dayKey(int column) const {
    const DateTime day = date(column);
    return LogicMgr::dayKey(day.year, day.month, day.day);
}

bool Week::isToday(int column) const {
    // The keys leave out the time of day that `today` carries. A day of 0 stands for no date and
    // matches no column.
    return today.day > 0 && dayKey(column) == LogicMgr::dayKey(today.year, today.month, today.day);
}

Panel* addHeader(Node* parent) {
    return ui::place(parent, Panel::create({parent->width(), headerHeight}), {0, parent->height() - headerHeight});
}

void showWeek(Panel* header, const Week& week) {
    // The month uses Monday's colour.
    for (int column = 0; column <= dayCount; ++column) {
        const Color color = week.isToday(std::max(column, 1)) ? color::green : color::secondary;
        const std::string text = column == 0 ? format("%d月", week.begin.month)
                                             : format("%02d\n%s", week.date(column).day, weekdays[column - 1]);
        // Made once, so that turning the week only changes texts.
        Label* cell = header->childTagged<Label>(column + 1);
        if (!cell) {
            cell = addCaption(header, text, {font::regular, column == 0 ? 24.f : 21.f, color}, VAlign::center,
                              {column * pitch(), gap});
            // Has to agree with the lookup above: tag 1 is the month, 2 to 8 are the days.
            cell->setTag(column + 1);
        }
        cell->setText(text);
        cell->setColor(color);
    }
}

void addHourLabels(Node* grid) {
    for (int hour = firstHour; hour < firstHour + hourCount; ++hour) {
        // The text sits at the top of its cell, where the hour begins.
        addCaption(grid, format("%d:00", hour), {font::regular, 21, color::secondary}, VAlign::top, {0, hourY(hour)})
            ->setTag(hourRow(hour));
    }
}

void pushGrid(RefreshListView& list, Panel* grid) {
    list.pushBackCustomItem(grid);
    list.pushBackCustomItem(Panel::create({grid->width(), stateBarHeight}));
}

}  // namespace calendar
