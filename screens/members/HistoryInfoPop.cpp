/*
 * Shows a titled page whose bar stands at 500 of 1000, and closes it when the back button is
 * tapped.
 */
#include "screens/members/HistoryInfoPop.h"

#include "app/Text.h"
#include "ui/cells/LineProgressNode.h"

bool HistoryInfoPop::init() {
    if (!BaseLayer::init()) return false;
    addTitleBar(tr(Text::history));
    loadPop();

    auto* bar = LinearLineProgressNode::create("progress_line_bg2.png", "progress_line_fg2.png");
    // Without the bar `init` fails here, before anything is called on a null pointer.
    if (!bar) return false;
    bar->initContentView();
    bar->setSource(500, 1000);
    ui::place(this, bar, {width() / 2, getTopY() - bar->height() / 2});
    return true;
}

void HistoryInfoPop::touchEvent(Node* sender, TouchPhase phase) {
    if (ui::tappedName(sender, phase) == backButtonName) close();
}
