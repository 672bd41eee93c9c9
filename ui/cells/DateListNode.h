#pragma once

#include "ui/RefreshListView.h"
#include "ui/cells/WeekPageNode.h"

/// A week of the signed-in coach's calendar, with its own header and scrolling. Each class is a block as long as it
/// lasts, and a free cell starts a booking with the time picker.
class DateListNode : public WeekPageNode {
public:
    static DateListNode* create() { return engine::create<DateListNode>(); }
    bool init() override;

    void requestList() override;
    /// Keeps the week's header at the top and the hours below it.
    void onSizeChanged() override;
    /// Whether the next rebuild posts `notice::updateClassState`.
    void postMsg(bool post) { notifyAfterRebuild_ = post; }
    void addListEventListener(RefreshScrollViewCallback callback) { list_->addEventListener(std::move(callback)); }

private:
    void addList();
    void selectedRefreshItemEvent(RefreshListView::EventType event, RefreshDirection direction);
    void parseCourseList(json::View data);
    void reloadList();
    void updateLeftClass() override;
    void addBlocks(int column, std::span<const StudentClassItem> classes) override;
    void scrollToNow();

    bool book(const std::string& date, int hour) override;
    void updateClassItemTime(const Payload& answer);

    Panel* header_ = nullptr;
    RefreshListView* list_ = nullptr;
    RefreshDirection pulledEnd_ = RefreshDirection::NONE;
    bool notifyAfterRebuild_ = false;
    bool scrollToNowPending_ = true;

    /// Keeps taps away while the picker is open.
    Button* pickerBlocker_ = nullptr;
    /// Empty unless this page waits for the picker, whose answer every page hears.
    std::string selectedDate_;
};
