#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/Json.h"

// The records of income and lesson reports.

/// One day, week or month of a report: its income or its lessons, by course type.
struct ReportItem {
    /// Trial lessons do not count.
    double total() const { return private_figure + group_figure + time_private_figure + time_venues_figure; }

    int id = 0;
    std::string date;   ///< "%Y-%m-%d"
    std::string label;  ///< the caption under its bar
    std::string unit;
    double private_figure = 0;
    double group_figure = 0;
    double trial_figure = 0;
    double time_venues_figure = 0;
    double time_private_figure = 0;
};

/// A report block: its texts as shown, and the rows of its bar chart.
struct MainReportItem {
    /// The share of one course type in the total.
    struct Kind {
        std::string label;
        std::string value;
        std::string unit;
    };

    void clearAll() { *this = {}; }
    /// Sets `total` from the last row, with two decimals for money, and empties the values of the kinds.
    void finishReportItem(bool unused, bool money);

    int id = 0;
    std::string title;
    std::string total;
    std::string unit;
    std::array<Kind, 3> kinds;  ///< trial, private, group
    std::vector<ReportItem> rows;
};

enum DateType : int { DateType_none = 0, DateType_day = 1, DateType_week = 2, DateType_month = 3 };

/// One period of the shop's reports.
struct ShopReportItem {
    /// Derives `date_type_id` and `title`; an unknown `date_type` changes nothing.
    void finishShopReportItem();

    int date_type_id = DateType_none;
    std::string date_type;  ///< "day", "week" or "month"
    std::string type_name;
    std::string title;
    std::string value_text;  ///< the period's figure as shown
    std::string begin_date;
    std::string end_date;
    double total_income = 0;
    int total_course = 0;
};

/// With two decimals for money, else the whole-number part.
std::string figureText(double figure, bool money);

/// The rows of the monthly income (`money`) or lesson statistics, each labelled with its month.
std::vector<ReportItem> readMonths(json::View rows, bool money, const std::string& unit = {});
/// An element of the income index or the lesson index, with its title. Never skipped.
bool readPeriod(json::View row, ShopReportItem& period);
/// Moves a period to the dates that a report covers, and titles it. Only the current one is called so.
void readPeriodDates(json::View data, ShopReportItem& period);
