/*
 * Lays out one button per map entry, four to a line in ascending order of id, below room for a
 * caption. The buttons share one name and callback, so a handler tells them apart by the tag,
 * which is the id. `select` goes over all of them to show a single choice, while `mark` changes
 * one and leaves the rest.
 */
#include "ui/ChoiceGridNode.h"

#include <algorithm>

#include "ui/VisibleRect.h"
#include "ui/Widgets.h"

namespace {

constexpr char plainPicture[] = "beike_normal.png";
constexpr char chosenPicture[] = "beike_select.png";
constexpr int columns = 4;
constexpr float gap = 26;
constexpr float captionHeight = 88;

}  // namespace

bool ChoiceGridNode::init(const std::map<int, std::string>& titles, const std::string& buttonName, float padding,
                          const TouchCallback& onTouch) {
    // Four columns need five gaps: a width of 750 gives (750 - 130) / 4 = 155.
    const Size button{(VisibleRect::width() - (columns + 1) * gap) / columns,
                      ImageView::create(plainPicture)->height()};
    const Size pitch{button.width + gap, button.height + gap};
    // Rounds up: five titles take two lines, and an empty map still takes one.
    const std::size_t lines = std::max<std::size_t>(1, (titles.size() + columns - 1) / columns);
    setSize({VisibleRect::width(), lines * pitch.height + captionHeight + padding});

    for (const auto& [id, title] : titles) {
        const std::size_t column = buttons_.size() % columns;
        const std::size_t line = buttons_.size() / columns;
        Button* choice = ui::addButton(this,
                                       {.name = buttonName,
                                        .picture = plainPicture,
                                        .disabled = chosenPicture,
                                        .size = button,
                                        .title = title,
                                        .style = style::bodyMuted,
                                        .anchor = anchor::topRight,
                                        .position = {pitch.width * (column + 1), height() - line * pitch.height - 98}},
                                       onTouch);
        choice->setTag(id);
        buttons_[id] = choice;
    }
    return true;
}

void ChoiceGridNode::addCaption(const std::string& text, const char* fontName, Vec2 inset) {
    ui::addLabel(this, text, {fontName, 28, color::text}, anchor::topLeft, {inset.x, height() - inset.y});
}

void ChoiceGridNode::select(int id) {
    for (const auto& [own, button] : buttons_) {
        // The choice shows through the disabled picture given in `init`. An id that is not in the
        // grid clears the choice.
        button->setEnabled(own != id);
        button->setTitleColor(own == id ? color::white : color::muted);
    }
}

void ChoiceGridNode::mark(int id, bool chosen) {
    const auto found = buttons_.find(id);
    if (found == buttons_.end()) return;
    Button* button = found->second;
    // Read before the pictures change, so that `stretch` can restore the size of the grid's cell.
    const Size size = button->size();
    button->setPictures(chosen ? chosenPicture : plainPicture);
    ui::stretch(button, size);
    button->setTitleColor(color::white);
}
