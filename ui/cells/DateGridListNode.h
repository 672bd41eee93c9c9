#pragma once

#include <vector>

#include "ui/cells/WeekPageNode.h"

/// A week of one coach's classes as a bare grid, in which the classes of an hour share one block. Its holder draws the
/// header and the hours, and scrolls it.
class DateGridListNode : public WeekPageNode {
public:
    static DateGridListNode* create() { return engine::create<DateGridListNode>(); }
    bool init() override;

    void requestList() override;
    /// The week as `notice::updateGridDateListTime` carries it.
    std::string weekText() const;

private:
    void parseCourseList(json::View data);
    void addBlocks(int column, std::span<const StudentClassItem> classes) override;
    void addHourBlock(int column, int hour, const std::vector<StudentClassItem>& classes);
    bool liesAhead(const StudentClassItem& course) const;
    bool book(const std::string& date, int hour) override;
};
