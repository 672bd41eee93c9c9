/*
 * Makes the headings of a lettered list and the strip of letters that scrolls to them. Heading and
 * strip meet in the letter: it is the heading's name, and a tap looks that name up in the list.
 * The strip is laid out anew for each set of letters.
 */
#include "ui/LetterIndex.h"

#include <algorithm>

namespace {

constexpr float headingHeight = 40;
constexpr float stripWidth = 60;
constexpr float letterStep = 40;
constexpr int stripZ = 100;

}  // namespace

Panel* ui::createTitleLayout(const std::string& letter, float width, const std::string& background) {
    auto* heading = Panel::create({width, headingHeight});
    // `LetterIndex::scrollTo` finds the heading by this name.
    heading->setName(letter);
    if (!background.empty()) addStretchedImage(heading, background, heading->size(), anchor::bottomLeft, {});
    addLabel(heading, letter, style::body, anchor::middleLeft, {26, headingHeight / 2});
    return heading;
}

LetterIndex* LetterIndex::addTo(RefreshListView* list, const std::string& buttonName, float letterShift) {
    auto* index = engine::make<LetterIndex>(list, buttonName, letterShift);
    // Height and place are read from the list once, so it must have its parent, size and position
    // by now.
    index->setSize({stripWidth, list->height()});
    return ui::place(list->parent(), index, list->frame().at(anchor::bottomRight) - Vec2(stripWidth, 0), stripZ);
}

void LetterIndex::setLetters(const std::vector<std::string>& letters) {
    removeAllChildren();
    if (letters.empty()) return;

    const auto count = static_cast<float>(letters.size());
    // In a strip 800 high, 10 letters keep the step of 40 and leave 200 free above and below; 26
    // letters shrink to about 30.8 and leave nothing.
    const float step = std::min(letterStep, height() / count);
    const float filler = (height() - step * count) / 2;
    float y = height() - filler;
    // `y` starts at the upper end of the letters and is lowered before each use, which makes it
    // the button's bottom edge.
    for (const std::string& letter : letters) addButton(letter, letter, y -= step, step);
    if (filler < 1) return;
    // Untitled buttons fill the free ends, so a tap there still reaches the first or last group.
    addButton("", letters.front(), height() - filler, filler);
    addButton("", letters.back(), 0, filler);
}

void LetterIndex::addButton(const std::string& title, const std::string& letter, float bottom, float height) {
    auto* button = ui::addButton(this, {.name = buttonName_,
                                        .size = Size(stripWidth, height),
                                        .title = title,
                                        .style = style::smallStrong,
                                        .anchor = anchor::bottomLeft,
                                        .position = {0, bottom}});
    button->setTitleOffset({letterShift_, 0});
    button->onTap([this, letter] { scrollTo(letter); });
}

void LetterIndex::scrollTo(const std::string& letter) {
    // Brings the layout up to date first, since the heading's frame and the content's height are
    // measured below.
    list_->refreshView();
    const Widget* heading = list_->getItemWithName(letter);
    if (!heading) return;
    const float atTop = list_->height() - list_->getInnerContainerSize().height;
    list_->stopAutoScroll();
    // The offset runs from `atTop`, the start of the content, to 0, its end. With a list of 800
    // and content of 2000, a heading whose top is at 1500 gives -700; one at 300 would give 500
    // and is held at 0. Content shorter than the list also ends at 0.
    list_->setInnerContainerPosition({0, std::min(std::max(list_->height() - heading->frame().top(), atTop), 0.0f)});
}
