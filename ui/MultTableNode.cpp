/*
 * Builds a row of tab buttons, marks at most one as selected and passes taps on the others to a
 * callback. setMultItemList() makes the tabs under the touch name set by then and ends in
 * selectedButton(), as does a tap in touchEvent(). The shared `selectedTab_` is a plain pointer,
 * so it is cleared when its button is removed.
 */
#include "ui/MultTableNode.h"

#include "api/ZR.h"

namespace {

constexpr char underlineName[] = "bottom_line";

void showSelected(Button* tab, bool selected) {
    if (!tab) return;
    // A disabled button takes no taps, which is why the callback stays silent for the selected
    // tab.
    tab->setEnabled(!selected);
    tab->setTitleColor(selected ? color::accent : color::text);
    if (Node* underline = tab->childNamed(underlineName)) underline->setVisible(selected);
}

}  // namespace

MultTableNode* MultTableNode::create(Size size, const std::vector<Tab>& tabs, TouchCallback callback) {
    std::vector<MultItem> items;
    for (const Tab& tab : tabs) items.push_back({tab.id, {size.width / tabs.size(), size.height}, tab.title});
    auto* strip = RowNode::create<MultTableNode>("", size);
    strip->setMultTouchName(tabName);
    strip->addButtonTouchEventListener(std::move(callback));
    strip->setMultItemList(items, tabs.empty() ? 0 : tabs.front().id);
    return strip;
}

void MultTableNode::setMultItemList(const std::vector<MultItem>& items, int selectedId) {
    // An id that matches no item keeps the present selection; among duplicate ids the last match
    // wins.
    Button* selected = selectedTab_;
    for (std::size_t index = 0; index < items.size(); ++index) {
        // Centres of equal slots: three tabs across 600 points stand at 100, 300 and 500.
        Button* tab = addTab(items[index], width() * (index + 0.5f) / items.size());
        if (items[index].id == selectedId) selected = tab;
    }
    selectedButton(selected);
}

Button* MultTableNode::addTab(const MultItem& item, float x) {
    auto* tab = ui::addButton(this,
                              {.name = touchName_,
                               .picture = "class_item_bg.png",
                               .size = item.size,
                               .title = item.name,
                               .style = {font::standard, 28, color::text},
                               .anchor = anchor::middleTop,
                               .position = {x, height()}},
                              std::bind_front(&MultTableNode::touchEvent, this));
    tab->setTag(item.id);

    auto* underline = ui::addImage(tab, "bottom_line.png", anchor::bottomLeft, {});
    underline->setSize({tab->width(), underline->height()});
    underline->setName(underlineName);
    underline->setVisible(false);
    return tab;
}

void MultTableNode::selectedButton(Button* tab) {
    // The old tab is cleared before the new one is marked, so choosing the same tab again leaves
    // it marked.
    showSelected(std::exchange(selectedTab_, tab), false);
    showSelected(tab, true);
}

void MultTableNode::touchEvent(Node* sender, TouchPhase phase) {
    if (phase != TouchPhase::ended || !sender || sender->name() != touchName_) return;
    selectedButton(dynamic_cast<Button*>(sender));
    // Runs a copy, so a handler that replaces `callback_` does not destroy the function being run.
    if (const auto callback = callback_) callback(sender, phase);
}

void MultTableNode::willDestorty() {
    ZR::getInstance()->deleteZRRef(this);
}

void MultTableNode::removeChild(Node* child) {
    if (child == selectedTab_) selectedTab_ = nullptr;
    RowNode::removeChild(child);
    willDestorty();
}
