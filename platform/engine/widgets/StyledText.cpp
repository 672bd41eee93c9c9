/*
 * Lays out one line of text and picture elements and draws it. setElements turns each element into
 * a piece in a few passes, then sets the widget's size from the result. setText goes through it
 * too, so size and pieces follow every change. Draw relies on pieces_ and elements_ having the
 * same length and order.
 */
#include "platform/engine/widgets/StyledText.h"

#include <algorithm>

#include "platform/engine/Picture.h"
#include "platform/engine/render/Renderer.h"

namespace engine {

StyledText* StyledText::create(std::vector<Element> elements) {
    auto* text = make<StyledText>();
    text->setElements(std::move(elements));
    return text;
}

void StyledText::setElements(std::vector<Element> elements) {
    elements_ = std::move(elements);
    pieces_.clear();
    float baseline = 0;
    for (const Element& element : elements_) {
        Piece& piece = pieces_.emplace_back();
        if (element.picture.empty()) {
            piece.text = TextBlock(element.text, element.style);
        } else {
            piece.picture = textures::load(element.picture);
        }
        // The deepest descent sets the common baseline: with descents of 4 and 6 it is 6, so the
        // first text sits 2 higher than the second.
        baseline = std::max(baseline, piece.text.descent());
    }

    Size whole;
    for (Piece& piece : pieces_) {
        piece.rect = piece.picture ? Rect({whole.width, 0}, piece.picture->size())
                                   : Rect({whole.width, baseline - piece.text.descent()}, piece.text.size());
        whole = {piece.rect.right(), std::max(whole.height, piece.rect.top())};
    }
    // Pictures are centred only now, because the full height is known once every piece has been
    // placed.
    for (Piece& piece : pieces_) {
        if (piece.picture) piece.rect.y = (whole.height - piece.rect.height) / 2;
    }
    setSize(whole);
    invalidate();
}

void StyledText::setText(std::size_t index, const std::string& text) {
    if (index >= elements_.size()) return;
    elements_[index].text = text;
    // The parameter is taken by value, so this passes a copy and the list is not moved onto
    // itself.
    setElements(elements_);
}

std::string StyledText::shownText() const {
    std::string text;
    for (const Element& element : elements_) text += element.text;
    return text;
}

void StyledText::draw(Renderer& renderer) {
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        const auto& [text, picture, rect] = pieces_[i];
        if (picture) renderer.drawTexture(*picture, renderer.snapped(rect), {{}, picture->size()}, {});
        text.draw(renderer, rect, HAlign::left, VAlign::top, elements_[i].style.color);
    }
}

}  // namespace engine
