/*
 * Builds a report card whose head hangs from the top edge and whose chart is shown or hidden by a
 * toggle. `setMainReportItem` creates the head, then the title with its button, then the figures
 * for the mode, and last the hidden chart. Opening changes the card's height and moves the head
 * along with it. A tap also posts a notice so that the surrounding list can react, whereas a
 * direct call of `openCloseDetail` leaves that to the caller.
 */
#include "ui/cells/SaleReportNode.h"

#include "app/Notifications.h"
#include "ui/cells/BarGraphReportNode.h"
#include "ui/cells/FigureNode.h"

namespace {

constexpr float margin = 26;
const TextStyle noteStyle = style::smallSecondary;

}  // namespace

void SaleReportNode::setMainReportItem(const MainReportItem& report, Mode mode, bool money) {
    mode_ = mode;
    // Placed at the card's top edge, so what hangs in it has a negative y, such as the title icon
    // at -26.
    head_ = ui::place(this, Node::create(), {0, height()}, 1);
    // Has to come before the figures: they are placed by the title, and the large ones also use
    // the button created with it.
    const Node* title = addTitle(report.title);
    if (mode == Mode::compact) addCompactFigures(report, *title);
    if (mode == Mode::large) addLargeFigures(report, *title);

    auto* chart = BarGraphReportNode::addTo(this, 362);
    chart->setBarGraphList(BarGraphReportNode::barsOf(report.rows), money);
    chart->setVisible(false);
    chart_ = chart;
}

const Node* SaleReportNode::addTitle(const std::string& text) {
    const Rect icon = ui::addImage(head_, "project_icon.png", anchor::topLeft, {margin, -margin})->frame();
    const float middle = icon.center().y;
    openButton_ = ui::addButton(head_,
                                {.name = "open_close",
                                 .picture = "arrow_close.png",
                                 .disabled = "arrow_open.png",
                                 .anchor = anchor::middleRight,
                                 .position = {width() - margin, middle}},
                                std::bind_front(&SaleReportNode::touchEvent, this));
    return ui::addLabel(head_, text, style::bodyStrong, anchor::middleLeft, {icon.right() + margin, middle});
}

void SaleReportNode::addCompactFigures(const MainReportItem& report, const Node& title) {
    const Rect total = ui::addLabel(head_, report.total, {font::number, 48, color::text}, anchor::topLeft,
                                    title.frame().origin() - Vec2(0, 24))
                           ->frame();
    ui::addLabel(head_, report.unit, style::displayStrong, anchor::middleLeft, total.at(anchor::middleRight));

    // The two shares are centred at a quarter and three quarters of the width; at 750 that is
    // 187.5 and 562.5.
    float x = width() / 4;
    // Reads the second and third kind, so the report must hold at least three.
    for (const MainReportItem::Kind& kind : {report.kinds[1], report.kinds[2]}) {
        const Rect value = ui::addLabel(head_, kind.value, noteStyle, anchor::middle, {x, -208})->frame();
        ui::addLabel(head_, kind.label, noteStyle, anchor::middleRight, value.at(anchor::middleLeft));
        ui::addLabel(head_, kind.unit, noteStyle, anchor::middleLeft, value.at(anchor::middleRight));
        x += width() / 2;
    }
}

void SaleReportNode::addLargeFigures(const MainReportItem& report, const Node& title) {
    // The button is hidden but still there, and its centre serves below as the place of the unit.
    setCloseButtonVisible(false);
    const Rect total = ui::addLabel(head_, report.total, {font::number, 80, color::text}, anchor::middleTop,
                                    {width() / 2, title.y() - 24})
                           ->frame();
    const Node* unit = ui::addLabel(head_, report.unit, noteStyle, anchor::middleRight, openButton_->frame().center());

    // The columns are centred at one, three and five sixths of the width: 125, 375 and 625 on a
    // card 750 wide. A fourth kind would fall outside the card.
    Vec2 position{width() / 6, total.y - unit->height() / 2};
    for (const MainReportItem::Kind& kind : report.kinds) {
        FigureNode::addTo(head_, kind.label, kind.unit, position, FigureNode::Style::report)->setValue(kind.value);
        position.x += width() / 3;
    }
}

void SaleReportNode::openCloseDetail() {
    // Before the card is filled there is no chart to toggle.
    if (!chart_) return;
    const bool open = !chart_->isVisible();
    chart_->setVisible(open);
    openButton_->setFlipped(false, open);
    // The open height is the closed one plus the 362 given to the chart: 254 + 362 = 616.
    if (mode_ == Mode::compact) setSize(Size(width(), open ? 616 : 254));
    if (mode_ == Mode::large) setSize(Size(width(), open ? 678 : 342));
    // The y axis points up, so a taller card needs its head moved up to stay at the top edge.
    head_->setY(height());
}

void SaleReportNode::setCloseButtonVisible(bool visible) {
    if (openButton_) openButton_->setVisible(visible);
}

void SaleReportNode::touchEvent(Node*, TouchPhase phase) {
    if (phase != TouchPhase::ended) return;
    // The height changes before the notice is posted, so whoever lays out the list on it finds the
    // new size.
    openCloseDetail();
    engine::post(notice::refreshShopReportList);
}
