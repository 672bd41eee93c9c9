/*
 * Turns the entries of a reply into four columns of cells under a header row, summing quantities
 * and amounts on the way. The three kinds of table differ only in their layout, which ties each
 * column to a member of the entry, and readTable does the rest. The finished cells are also the
 * store of staff ids and names: staff and staffAt read them back from the name and link columns.
 */
#include "screens/sales/ReportTable.h"

#include <algorithm>
#include <array>

#include "ui/VisibleRect.h"

namespace {

constexpr int columnCount = 4;
// Columns are numbered from 1, as in readTable. A staff layout has to keep the name first and the
// link last, or staff reads the wrong cells.
constexpr int nameColumn = 1;
constexpr int linkColumn = 4;

/// A column, and the member of an entry that it shows.
struct Column {
    enum Content { text, quantity, amount, link };

    Content content;
    const char* header;
    const char* key;
    TextStyle style;
};
using Layout = std::array<Column, columnCount>;

const TextStyle headerStyle = style::smallSecondary;
const TextStyle nameStyle{font::medium, 24, color::text};
const TextStyle figureStyle{font::medium, 28, color::accent};
const TextStyle plainFigureStyle = style::smallAccent;
const Column staffLink{Column::link, " ", "staff_id", plainFigureStyle};

// An amount may be any number, but a quantity or a link id must be an integer; a quantity sent as
// the string "3" fails.
bool isGiven(const Column& column, json::View entry) {
    const json::View member = entry[column.key];
    return column.content == Column::text     ? member.isString()
           : column.content == Column::amount ? member.isNumber()
                                              : member.isInt();
}

DataFormItem& addCell(ReportTable& table, int column, int row, const TextStyle& style) {
    // Makes the column on first use. The reference returned lasts only until the next cell is
    // added to the same column.
    DataFormItem& cell = table.columns[column].emplace_back();
    cell.tag = DataFormItem::tagAt(column, row);
    cell.size = {VisibleRect::width() / columnCount, 66};
    cell.mainText = {.color = style.color, .font = style.font, .fontSize = style.size};
    return cell;
}

void fillCell(ReportTable& table, DataFormItem& cell, Column::Content content, json::View member) {
    switch (content) {
        case Column::text: cell.mainText.text = member.asString(); break;
        case Column::quantity:
            cell.kind = DataFormKind_value;
            cell.mainText.text = std::to_string(member.asInt());
            table.quantity += member.asInt();
            break;
        case Column::amount:
            cell.kind = DataFormKind_value;
            cell.mainText.text = format("%.02f", member.asDouble());
            // Sums the amount as received, not the two decimals shown, so the total can differ
            // slightly from the sum of the visible figures.
            table.amount += member.asDouble();
            break;
        case Column::link:
            cell.kind = DataFormKind_link;
            cell.mainText.text = "查看详情";
            // Every link has the same text; the id is kept in the cell's value, where staff finds
            // it.
            cell.value = member.asInt();
            break;
    }
}

ReportTable readTable(json::View entries, const char* idKey, const Layout& layout) {
    ReportTable table;
    // Without entries there is not even a header, so a table has either all four columns or none.
    // staff relies on this.
    if (entries.empty()) return table;
    for (int number = 0; const Column& column : layout)
        addCell(table, ++number, 0, headerStyle).mainText.text = column.header;
    for (int row = 0; json::View entry : entries) {
        // Counts before the checks: if the second of three entries is left out, the others get the
        // tags of rows 1 and 3 though their cells are adjacent.
        ++row;
        // Needed for the table by package, where the id is not one of the columns checked next.
        if (!entry[idKey].isInt()) continue;
        // The whole entry is checked before any cell is added, which keeps the columns equally
        // long and the sums free of half-read entries.
        if (!std::ranges::all_of(layout, [&](const Column& column) { return isGiven(column, entry); })) continue;
        for (int number = 0; const Column& column : layout) {
            fillCell(table, addCell(table, ++number, row, column.style), column.content, entry[column.key]);
        }
    }
    return table;
}

}  // namespace

ReportTable ReportTable::salesByStaff(json::View data) {
    return readTable(data["staff_order_list"], staffLink.key,
                     {{{Column::text, "员工名称", "staff_nickname", nameStyle},
                       {Column::quantity, "销售数量(笔)", "order_quantity", figureStyle},
                       {Column::amount, "销售收入(元)", "order_income", figureStyle},
                       staffLink}});
}

ReportTable ReportTable::lessonsByStaff(json::View data, Figures figures) {
    const bool bold = figures == Figures::bold;
    const TextStyle& style = bold ? figureStyle : plainFigureStyle;
    return readTable(data["staff_course_list"], staffLink.key,
                     {{{Column::text, "教练名称", "staff_nickname", {style.font, 24, color::text}},
                       {Column::quantity, bold ? "授课时数(节)" : "授课时数", "course_quantity", style},
                       {Column::amount, "课消金额(元)", "course_cost", style},
                       staffLink}});
}

ReportTable ReportTable::lessonsByPackage(json::View data) {
    // The fourth column is an amount here, so staff and staffAt, which expect links there, do not
    // apply to this table.
    return readTable(data["course_info_list"], "product_id",
                     {{{Column::text, "课程名称", "product_name", nameStyle},
                       {Column::text, "课程类型", "course_type_name", nameStyle},
                       {Column::quantity, "总授课时数(节)", "course_quantity", figureStyle},
                       {Column::amount, "课消金额(元)", "course_cost", figureStyle}}});
}

std::vector<ReportTable::Staff> ReportTable::staff() const {
    std::vector<Staff> staff;
    if (columns.empty()) return staff;
    const std::vector<DataFormItem>& links = columns.at(linkColumn);
    // Index 0 is the header. The index is a position in the vector, not the row number in the tag,
    // so the tag is copied from the cell.
    for (std::size_t row = 1; row < links.size(); ++row) {
        staff.push_back({links[row].value, columns.at(nameColumn)[row].mainText.text, links[row].tag});
    }
    return staff;
}

int ReportTable::staffAt(int linkTag) const {
    const std::vector<Staff> rows = staff();
    // Searches the tags instead of working out a position, because left-out entries leave gaps in
    // the row numbers.
    const auto row = std::ranges::find(rows, linkTag, &Staff::linkTag);
    return row == rows.end() ? 0 : row->id;
}
