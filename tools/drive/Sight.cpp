/*
 * Works out from the scene's nodes what can be seen and which screens are open. `visibleNodes`
 * walks them in drawing order with one growing list: an opaque node first strikes out the entries
 * it covers, then each node may add itself. `openScreens` goes by the layers' numbers and stacking
 * order instead.
 */
#include "tools/drive/Sight.h"

#include <algorithm>

#include "app/LayerPop.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Stage.h"
#include "platform/engine/widgets/EditBox.h"
#include "ui/BaseLayer.h"

namespace drive {
namespace {

using engine::Node;
using engine::Stage;

// A translucent layer, such as one with alpha 128, hides nothing beneath it.
bool isOpaque(const Node& node) {
    return dynamic_cast<const engine::ColorLayer*>(&node) && node.color().a == 255 && node.shownOpacity() >= 1;
}

bool takesTouches(const Node& node) {
    const auto* widget = dynamic_cast<const engine::Widget*>(&node);
    return widget && widget->isTouchEnabled();
}

engine::Rect rectOnScreen(const Node& node) {
    return node.shownRect().intersection(Stage::get().visibleRect());
}

void addIfSeen(const Node& node, std::vector<Seen>& nodes) {
    Seen seen{node.name(), node.shownText()};
    if (const auto* box = dynamic_cast<const engine::EditBox*>(&node)) seen.placeholder = box->placeholder();
    // A transparent node that takes touches stays under its name, so that it can be tapped, but
    // its text cannot be read and is dropped. Without a name it is left out below.
    if (node.shownOpacity() <= 0) {
        if (!takesTouches(node)) return;
        seen.text.clear();
    }
    // A placeholder alone does not get an edit box listed.
    if (seen.name.empty() && seen.text.empty()) return;
    seen.rect = rectOnScreen(node);
    if (!seen.rect.empty()) nodes.push_back(std::move(seen));
}

std::vector<BaseLayer*> screensBelow(const Node& parent, int lowestNumber, int highestNumber) {
    std::vector<BaseLayer*> screens;
    for (Node* child : parent.children()) {
        auto* screen = dynamic_cast<BaseLayer*>(child);
        if (screen && screen->tag() >= lowestNumber && screen->tag() <= highestNumber) screens.push_back(screen);
    }
    // Stable, so that layers of equal z-order keep their order among the children. The last one is
    // the topmost.
    std::ranges::stable_sort(screens, {}, &Node::zOrder);
    return screens;
}

std::string withoutSpaces(std::string text) {
    std::erase(text, ' ');
    return text;
}

}  // namespace

bool Seen::isCalled(std::string_view word) const {
    return word == name || word == text || word == placeholder || word == withoutSpaces(text);
}

std::vector<Seen> visibleNodes() {
    std::vector<Seen> nodes;
    Stage::get().scene()->forEachVisible([&](Node& node) {
        if (isOpaque(node)) {
            const engine::Rect cover = rectOnScreen(node);
            if (!cover.empty())
                std::erase_if(nodes, [&](const Seen& seen) { return cover.contains(seen.rect.center()); });
        }
        // Added after the striking out, or an opaque node would remove its own entry.
        addIfSeen(node, nodes);
    });
    return nodes;
}

std::vector<BaseLayer*> openScreens() {
    std::vector<BaseLayer*> screens = screensBelow(*Stage::get().scene(), LayerPop_LoginLayer, LayerPop_ClassesLayer);
    if (screens.empty()) return {};
    // Pops are looked for only among the children of the topmost main layer; those of a main layer
    // beneath it are not reported.
    for (BaseLayer* pop : screensBelow(*screens.back(), LayerPop_SelectShopLayer, LayerPop_DeviceLayer)) {
        screens.push_back(pop);
    }
    return screens;
}

}  // namespace drive
