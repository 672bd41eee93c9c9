/*
 * Builds a search result from a picture and a clipped text area beside it, and colours the
 * keywords of the title by their weight.
 */
#include "ui/cells/ModuleCellSearchNode.h"

#include "ui/Widgets.h"

namespace {

constexpr Size titleArea{300, 100};
constexpr Color matchColor{196, 0, 43};

}  // namespace

bool ModuleCellSearchNode::init() {
    // The picture comes first because the text area is placed by the size it gives the node.
    setPicture(blankIcon);
    auto* area = ui::place(this, Panel::create(titleArea), size().at(anchor::middleRight));
    area->setAnchor(anchor::middleLeft);
    area->setClipping(true);
    title_ = ui::addStyledText(area, {}, anchor::middleLeft, titleArea.at(anchor::middleLeft));
    return true;
}

void ModuleCellSearchNode::setTitleText(const std::vector<KeywordItem>& keywords) {
    std::vector<StyledText::Element> elements;
    for (const KeywordItem& item : keywords) {
        // Any weight but 0 marks a match.
        elements.push_back({item.keyword, {font::regular, 32, item.weight != 0 ? matchColor : color::white}, {}});
    }
    title_->setElements(std::move(elements));
}
