#pragma once

#include <functional>
#include <span>

#include "model/Courses.h"
#include "ui/Requester.h"
#include "ui/cells/CalendarParts.h"

/// One page of a week calendar: free cells by day and hour under the blocks of the classes. It loads its week into
/// `LogicMgr::dayClassMap`, and opens screens by itself.
class WeekPageNode : public RequestingNode<Widget> {
public:
    bool init() override;
    /// Ends the page's requests, too.
    void removeChild(Node* child) override;

    /// Chooses the week, counted from the present one.
    void requestAction(int weekOffset) { weekOffset_ = weekOffset; }
    void setCoachId(int coachId) { coachId_ = coachId; }
    virtual void requestList() = 0;

    const calendar::Week& week() const { return week_; }
    /// The counts of the last rebuild, as a sentence.
    std::string getClassState() const;

protected:
    /// The tint of a block, and the name by which the driver finds it.
    struct BlockLook {
        const char* name;
        Color tint;
    };
    static constexpr BlockLook unplannedLook{"yykName", {110, 139, 219}};
    static constexpr BlockLook preparedLook{"ybkName", {47, 218, 143}};
    static constexpr BlockLook finishedLook{"ywcName", {140, 156, 187}};

    /// The grid, not added yet, with Monday's cells at `left`.
    Panel* makeGrid(float left);
    /// Takes a reply's dates and replaces the classes of its week.
    void storeWeek(json::View data, CourseTimes times);

    /// Draws the week afresh, with `addBlocks` for each day.
    void rebuild();
    virtual void addBlocks(int column, std::span<const StudentClassItem> classes) = 0;
    /// `open` says whether it has opened a screen.
    Button* addBlock(int column, float y, float height, const BlockLook& look, std::function<bool()> open);
    static void addBlockText(Button* block, const std::string& text, VAlign alignment);

    /// A free cell was tapped; `LogicMgr::editClassItem` has nothing but its begin. Says whether a screen has opened.
    virtual bool book(const std::string& date, int hour) = 0;

    int weekOffset_ = 0;
    int coachId_ = 0;
    int finishedCount_ = 0;
    int bookedCount_ = 0;
    Panel* grid_ = nullptr;

private:
    virtual void updateLeftClass() { requestList(); }
    void openClicked() { openGuard_ = false; }
    Button* addTile(Node* parent, int column, float y, float height, std::function<bool()> open);
    bool beginBooking(int column, int hour);

    calendar::Week week_;
    float left_ = 0;
    Node* blocks_ = nullptr;
    /// From a tap that opened a screen until a pop closes.
    bool openGuard_ = false;
};
