#pragma once

#include <string>

#include "base/Json.h"
#include "model/DateTime.h"
#include "ui/Widgets.h"

class RefreshListView;

/// What the two week calendars have in common: square cells in a column of hours and seven columns of days.
namespace calendar {

inline constexpr int dayCount = 7;
inline constexpr int firstHour = 6;
inline constexpr int hourCount = 17;
inline constexpr int halfHour = 30;
inline constexpr int halfHourCount = 2 * hourCount;
/// Between two cells.
inline constexpr float gap = 6;
inline constexpr float headerHeight = 100;
/// The bar with the week's counts, which lies over the grid.
inline constexpr float stateBarHeight = 52;

/// The side of a cell together with its gap.
float pitch();
Size cellSize();
float gridHeight();
/// 0 for the first hour, at the top.
constexpr int hourRow(int hour) {
    return hour - firstHour;
}
/// The lower edge of the hour's cells.
float hourY(int hour);
/// "6:30": the time so many half hours after the first hour.
std::string halfHourText(int halfHours);

/// A week from Monday, column 1, to Sunday, as the server has told it.
struct Week {
    /// What the reply lacks stays.
    void read(json::View data);
    DateTime date(int column) const;
    /// "2019-03-05"
    std::string dayKey(int column) const;
    bool isToday(int column) const;

    DateTime begin;
    DateTime end;
    /// With the time of day.
    DateTime today;
    int number = 0;
};

/// An empty header along the parent's top edge.
Panel* addHeader(Node* parent);
/// The month and the seven days, in place of what the header showed before.
void showWeek(Panel* header, const Week& week);
/// Each is tagged with its row.
void addHourLabels(Node* grid);
/// With room below it, so that the last hour can be scrolled clear of the state bar.
void pushGrid(RefreshListView& list, Panel* grid);

}  // namespace calendar
