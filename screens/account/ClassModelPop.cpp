/*
 * Lays out a page of headings and caption-value lines from top to bottom. Each helper takes the
 * height below which it draws and returns the one for the next, so the calls in init must keep the
 * order of the page.
 */
#include "screens/account/ClassModelPop.h"

#include "screens/Screen.h"

namespace {

const TextStyle headingStyle{font::standard, 40, color::text};
constexpr Color entryColor{176, 176, 176};
constexpr float textShare = 0.85f;
constexpr float gap = 30;

}  // namespace

bool ClassModelPop::init() {
    if (!BaseLayer::init()) return false;
    addTitleBar(tr(Text::versionInfo));
    loadPop();
    const float headingHeight = ui::label(" ", headingStyle)->height();
    float y = addHeading(tr(Text::systemVersions), center().y + 400 + headingHeight);
    y = addEntry(tr(Text::newestVersion), " ", y);
    y = addEntry(tr(Text::currentVersion), " ", y);
    y = addHeading(tr(Text::aboutApp), y - 50);
    addEntry(tr(Text::appVersion), logic().getAppVersion(), y);
    return true;
}

float ClassModelPop::addHeading(const std::string& text, float y) {
    const auto* heading = ui::addLabel(this, text, headingStyle, anchor::topLeft, {width() * (1 - textShare) / 2, y});
    return ui::addImage(this, "loading_line_10p.png", anchor::middle, {width() / 2, heading->frame().y - gap})->y();
}

float ClassModelPop::addEntry(const std::string& caption, const std::string& value, float y) {
    const TextStyle style{font::standard, 32, entryColor};
    const float margin = width() * (1 - textShare) / 2;
    const auto* label = ui::addLabel(this, caption, style, anchor::topLeft, {margin, y - gap});
    // The value gets what the caption leaves over: at a width of 1000 and a caption of 200, that
    // is 850 - 200 - 20 = 630.
    ui::addLabel(this, value, style, anchor::topRight, {width() - margin, y - gap})
        ->setMaxLineWidth(width() * textShare - label->width() - 20);
    return label->frame().y;
}

void ClassModelPop::touchEvent(Node* sender, TouchPhase phase) {
    if (ui::tappedName(sender, phase) == backButtonName) close();
}
