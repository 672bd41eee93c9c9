/*
 * Gives the shop pages their title, back button, standard row and closing filler. A derived page
 * runs this init first, adds its own list, and passes touches on here so that the back button
 * works. Rows and filler buttons share one touch handler, so their names are what tells the taps
 * apart.
 */
#include "screens/account/ShopPageLayer.h"

#include <algorithm>

#include "app/Text.h"
#include "ui/SimpleSettingsItemNode.h"

bool ShopPageLayer::init() {
    if (!ListLayer::init()) return false;
    addTitleBar(tr(Text::myShops));
    loadPop();
    return true;
}

void ShopPageLayer::touchEvent(Node* sender, TouchPhase phase) {
    if (ui::tappedName(sender, phase) == backButtonName) close();
}

Widget* ShopPageLayer::settingsRow(const std::string& name, int tag, const std::string& title, const std::string& value,
                                   bool arrow) {
    auto* row = RowNode::create<SimpleSettingsItemNode>("input_white_bg.png", {width(), rowHeight});
    row->setTag(tag);
    row->setButtonTouchName(name);
    row->addButtonTouchEventListener(touchHandler());
    row->setTitleValueMap({title}, {value}, arrow);
    return row;
}

Node* ShopPageLayer::addFiller(RefreshListView& list, const std::string& picture) {
    // Counts each item as one row high. In a list 1000 high, three rows leave 1000 - 336 = 664;
    // eight would leave 104, so the filler takes its minimum of 300.
    const float rest = std::max(list.height() - rowHeight * list.itemCount(), 300.0f);
    auto* filler = ImageView::create(picture);
    // With no rows, the filler takes the layer's height instead of the list's.
    ui::stretch(filler, {width(), list.itemCount() == 0 ? height() : rest});
    list.pushBackCustomItem(filler);
    return filler;
}

void ShopPageLayer::addFillerButton(Node* filler, const std::string& name, const std::string& picture,
                                    const std::string& title) {
    auto* button = ui::addButton(filler,
                                 {.name = name,
                                  .picture = picture,
                                  .title = title,
                                  .style = style::plainSmallSecondary,
                                  .position = filler->center()},
                                 touchHandler());
    button->setTitleOffset({0, -button->height() / 2});
}
