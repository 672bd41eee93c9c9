#pragma once

#include <cstdint>

#include "base/Json.h"
#include "ui/DataFormNode.h"

/// What a report says of one period: its table, and the sums over the table's rows. An entry of the reply that lacks
/// a member is left out, but uses up its row number.
struct ReportTable {
    enum class Figures { bold, plain };

    /// A row of a table by staff member.
    struct Staff {
        int id = 0;
        std::string name;
        int linkTag = 0;
    };

    static ReportTable salesByStaff(json::View data);
    static ReportTable lessonsByStaff(json::View data, Figures figures);
    static ReportTable lessonsByPackage(json::View data);

    /// From the top.
    std::vector<Staff> staff() const;
    /// The id behind a link; 0 when the table has no link with that tag.
    int staffAt(int linkTag) const;

    DataFormNode::Columns columns;
    std::int64_t quantity = 0;  ///< orders or lessons
    double amount = 0;          ///< what they are worth
};
