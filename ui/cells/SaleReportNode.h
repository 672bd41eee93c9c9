#pragma once

#include "model/Reports.h"
#include "ui/RowNode.h"

/// A card with a report's total and its shares, which opens to show the bar chart. It is filled once.
class SaleReportNode : public RowNode {
public:
    enum class Mode {
        compact = 1,  ///< the total under the title, two shares, and a button that opens the chart
        large = 2,    ///< the total in the middle, over three shares
    };

    void initContentView() override {}
    /// The card starts closed.
    void setMainReportItem(const MainReportItem& report, Mode mode, bool money);
    /// Changes the card's height; the list that holds it has to be laid out again.
    void openCloseDetail();
    void setCloseButtonVisible(bool visible);

private:
    const Node* addTitle(const std::string& text);
    void addCompactFigures(const MainReportItem& report, const Node& title);
    void addLargeFigures(const MainReportItem& report, const Node& title);
    void touchEvent(Node* sender, TouchPhase phase);

    Mode mode_ = Mode::large;
    Node* head_ = nullptr;  ///< Holds all but the chart. Its origin is the card's upper left corner.
    Button* openButton_ = nullptr;
    Node* chart_ = nullptr;
};
