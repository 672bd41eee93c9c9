/*
 * Fills in report fields that are worked out from others: a total as text, and a period's type
 * with its title.
 */
#include "app/model/Reports.h"

#include <cmath>

#include "platform/engine/Format.h"

void MainReportItem::finishReportItem(bool, bool money) {
    if (rows.empty()) {
        total = "0";
    } else {
        const float sum = rows.back().total();
        // Plain totals are cut towards zero, not rounded: 12.9 gives "12", or "12.90" as money.
        total = money ? engine::format("%.02f", sum) : engine::format("%ld", std::lround(std::trunc(sum)));
    }
    for (Kind& kind : kinds) kind.value.clear();
}

// Any other `date_type` leaves the type and the title as they were.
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
