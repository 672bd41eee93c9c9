/*
 * Lays out a panel for a phone turned on its side, with the header along the right edge, the
 * footer along the left and a horizontal list between them. The name of a confirm button in the
 * look decides whether the footer gets a count and a button. The owner makes the cells, passes
 * them in reading order and reports the ticks; taps go to the callback it gave at creation.
 */
#include "screens/courses/ClassingPanel.h"

#include <algorithm>

namespace {

constexpr float margin = 26;

}  // namespace

bool ClassingPanel::init(const Look& look, const TouchCallback& onTouch) {
    setName("list_bg");
    setPictures("list_bg.png");
    // The size has to be set before the strips are added, as they are measured from it.
    ui::stretch(this, VisibleRect::size());
    setPosition(center());
    setVisible(false);

    list_ = addChild(RefreshListView::create());
    list_->setDirection(RefreshListView::Direction::HORIZONTAL);
    list_->setBounceEnabled(false);

    addHeader(look, onTouch);
    const bool confirms = !look.confirmButton.empty();
    footer_ = addStrip(confirms ? "list_bottom_black.png" : "list_bottom.png", anchor::middleBottom, 0);
    if (confirms) addConfirmation(look, onTouch);
    return true;
}

ImageView* ClassingPanel::addStrip(const std::string& picture, Vec2 anchor, float x) {
    // The strip is made as long as the panel is high, because after the turn by 90 degrees its
    // length runs along that side.
    auto* strip = ui::addStretchedImage(this, picture, {height(), 0}, anchor, {x, height() / 2});
    strip->setRotation(90);
    return strip;
}

void ClassingPanel::addHeader(const Look& look, const TouchCallback& onTouch) {
    header_ = addStrip("list_topbuttom.png", anchor::middleTop, width());
    ui::addLabel(header_, look.title, style::bodySecondary, anchor::middle, header_->center());
    ui::addButton(header_,
                  {.name = look.closeButton,
                   .picture = "close_icon.png",
                   .anchor = anchor::middleRight,
                   .position = {header_->width() - margin, header_->height() / 2}},
                  onTouch);
}

void ClassingPanel::addConfirmation(const Look& look, const TouchCallback& onTouch) {
    const TextStyle style{font::regular, 44, color::white};
    const float middle = footer_->height() / 2;
    countCaption_ = look.countCaption;
    count_ = ui::addLabel(footer_, "", style, anchor::middleLeft, {margin, middle});
    confirm_ = ui::addButton(footer_,
                             {.name = look.confirmButton,
                              .picture = "queren.png",
                              .title = look.confirmTitle,
                              .style = style,
                              .anchor = anchor::middleRight,
                              .position = {footer_->width() - margin, middle}},
                             onTouch);
    showCount(0, 0);
    // showCount(0, 0) enables the button, since there is nothing to tick. It is disabled again
    // here until the owner reports a first count.
    enableConfirmation(false);
}

void ClassingPanel::setCells(const std::vector<Node*>& cells) {
    // A short list is no larger than its rows, so that they start at the header.
    const float top = width() - header_->height();
    const float extent = std::min(top - footer_->height(), cells.size() * rowThickness);
    list_->setSize({extent, height()});
    // The right end of the list stays at the header. With a top of 650 and a footer of 90, three
    // rows take 336 and start at 314, while ten rows are cut to 560, start at 90 and scroll.
    list_->setX(top - extent);
    list_->rebuild([&] {
        // Items are laid out from left to right but read from the right, so the last cell is added
        // first.
        for (auto cell = cells.rbegin(); cell != cells.rend(); ++cell) {
            list_->pushBackCustomItem(ui::listRow(*cell, (*cell)->tag()));
        }
    });
    // The first row is at the right end, which a long list would otherwise not show at once.
    list_->jumpToRight();
}

// Only for a panel with a confirm button: without one there is neither a count nor a button to
// change.
void ClassingPanel::showCount(std::size_t ticked, std::size_t total) {
    count_->setText(format("%s  %zu / %zu", countCaption_.c_str(), ticked, total));
    // 0 of 5 disables the button, while 2 of 5 and 0 of 0 enable it.
    enableConfirmation(ticked > 0 || total == 0);
}

void ClassingPanel::enableConfirmation(bool enabled) {
    constexpr int disabledOpacity = 100;
    confirm_->setEnabled(enabled);
    confirm_->setOpacity(enabled ? 255 : disabledOpacity);
}
