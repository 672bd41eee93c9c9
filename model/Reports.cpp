/*
 * Prepares income and lesson reports for display: it reads periods and monthly rows from JSON and
 * derives their titles, labels and figures as text. A period gets its dates and date_type first,
 * and finishShopReportItem then builds a title that calls it the current one. readPeriodDates
 * moves such a period to other dates and replaces that title when today lies outside them.
 */
#include "model/Reports.h"

#include <cmath>

#include "model/DateTime.h"
#include "platform/engine/Format.h"

namespace {

// Days are compared as text, so both dates must be written the same way; weeks and months are
// parsed.
bool isCurrent(const ShopReportItem& period, const std::string& todayText) {
    if (period.date_type_id == DateType_day) return period.begin_date == todayText;
    const DateTime today = DateTime::parse(todayText);
    const DateTime begin = DateTime::parse(period.begin_date);
    const DateTime end = DateTime::parse(period.end_date);
    const auto inThisMonth = [&](const DateTime& day) { return day.year == today.year && day.month == today.month; };
    if (!inThisMonth(begin) || !inThisMonth(end)) return false;
    // Both ends share today's year and month by now, so day numbers suffice for a week: from the
    // 4th to the 10th, the 6th is inside.
    return period.date_type_id == DateType_month || (begin.day <= today.day && today.day <= end.day);
}

}  // namespace

void MainReportItem::finishReportItem(bool, bool money) {
    // Without rows the total is a bare "0", for money too.
    total = rows.empty() ? "0" : figureText(rows.back().total(), money);
    for (Kind& kind : kinds) kind.value.clear();
}

void ShopReportItem::finishShopReportItem() {
    if (date_type == "day") {
        date_type_id = DateType_day;
        title = engine::format("今天(%s)", begin_date.c_str());
    } else if (date_type == "week") {
        date_type_id = DateType_week;
        title = engine::format("本周(%s到%s)", begin_date.c_str(), end_date.c_str());
    } else if (date_type == "month") {
        date_type_id = DateType_month;
        title = engine::format("本月(%s到%s)", begin_date.c_str(), end_date.c_str());
    }
}

std::string figureText(double figure, bool money) {
    // Truncation comes first, so 12.9 gives "12" and not "13"; lround then only supplies the long
    // that %ld expects.
    return money ? engine::format("%.02f", figure) : engine::format("%ld", std::lround(std::trunc(figure)));
}

std::vector<ReportItem> readMonths(json::View rows, bool money, const std::string& unit) {
    // Completes the keys below: "private" is read from "private_order_income" for money, else from
    // "private_course".
    const std::string figure = money ? "_order_income" : "_course";
    std::vector<ReportItem> months;
    for (json::View row : rows) {
        // Filled in place; the reference holds because the vector does not grow again within this
        // pass.
        ReportItem& month = months.emplace_back();
        if (row.read("date", month.date)) month.label = engine::format("%d月", DateTime::parse(month.date).month);
        month.unit = unit;
        row.read("private" + figure, month.private_figure);
        row.read("group" + figure, month.group_figure);
        row.read("trial" + figure, month.trial_figure);
        row.read("time_venues" + figure, month.time_venues_figure);
        row.read("time_private" + figure, month.time_private_figure);
    }
    return months;
}

bool readPeriod(json::View row, ShopReportItem& period) {
    row.read("date_type", period.date_type);
    row.read("type_name", period.type_name);
    row.read("begin_date", period.begin_date);
    row.read("end_date", period.end_date);
    row.read("total_income", period.total_income);
    row.read("total_course", period.total_course);
    // Must follow the reads, as the title is made from date_type and the dates.
    period.finishShopReportItem();
    return true;
}

void readPeriodDates(json::View data, ShopReportItem& period) {
    const json::View begin = data["begin_date"], end = data["end_date"], today = data["today_date"];
    // Unless all three dates are strings, the period keeps its old dates and title.
    if (!begin.isString() || !end.isString() || !today.isString()) return;
    begin.get(period.begin_date);
    end.get(period.end_date);
    period.finishShopReportItem();
    // An unknown type has no title to correct. For a current period the title just made stands;
    // otherwise plain dates replace it.
    if (period.date_type_id == DateType_none || isCurrent(period, today.asString())) return;
    period.title = period.date_type_id == DateType_day
                       ? period.begin_date
                       : engine::format("%s到%s", period.begin_date.c_str(), period.end_date.c_str());
}
