/*
 * Keeps a registry of demo entries and opens them by name or number, either as a numbered screen
 * or through the entry's own function, such as a sheet laid over the main layer. Requests made
 * meanwhile through fetchWith() leave their first failure in `fetchProblem`, which open() clears
 * beforehand and returns afterwards.
 */
#include "tools/drive/Demo.h"

#include <algorithm>
#include <utility>

#include "base/ZRRef.h"
#include "platform/engine/Stage.h"
#include "tools/drive/Sight.h"
#include "ui/BaseLayer.h"

namespace demo {
namespace {

constexpr auto sheetName = "demo_sheet";
/// Above the main layer's own content and below its pops.
constexpr int sheetZ = 100;
constexpr engine::Color sheetColor{238, 241, 245};
constexpr float sheetGap = 20;

/// The first failed fetch of the entry that is being opened.
drive::Problem fetchProblem;

// Made at the first call, so an Area built during static initialization finds it ready, whatever
// the order of the source files.
std::vector<Entry>& registry() {
    static std::vector<Entry> entries;
    return entries;
}

bool isOpen(LayerPop number) {
    return std::ranges::any_of(drive::openScreens(), [&](const BaseLayer* screen) { return screen->tag() == number; });
}

}  // namespace

Area::Area(std::initializer_list<Entry> entries) {
    registry().insert(registry().end(), entries);
}

// Turns an asynchronous request into a blocking one: drive::settle() lets the reply arrive while
// the locals that the callback refers to still exist. Without a reply, the first message stands.
json::Document fetchWith(const std::function<void(const ApiCompletionCallback&, zr::ZRRef*)>& send) {
    drive::Problem problem = "a request got no answer; is anyone signed in?";
    std::string text;
    zr::ZRRef requester;
    send(
        [&](ZRAction, ZRError error, const std::string& message, const json::Shared& data) {
            text = data.text();
            problem = error == ZRError_success ? drive::Problem() : "a request was refused: " + message;
        },
        &requester);
    if (const drive::Problem unsettled = drive::settle()) problem = unsettled;
    ZR::getInstance()->deleteZRRef(&requester);
    if (!fetchProblem) fetchProblem = problem;
    return json::Document(text);
}

void Sheet::place(engine::Node& node) {
    const engine::Rect frame = node.frame();
    filled_ += sheetGap + frame.height;
    // Stacks downwards from the top: on an empty sheet 1334 high, a node 100 high fills 120 and
    // spans 1214 to 1314. Subtracting the frame's origin makes this hold wherever the node's
    // position lies within its frame.
    node.setPosition(node.position() + engine::Vec2((width() - frame.width) / 2, height() - filled_) - frame.origin());
}

Entry sheet(std::string name, std::function<void(Sheet&)> fill, double picturedAfter) {
    // Screen number zero marks a sheet, so open() doesn't look for a numbered screen afterwards.
    return {LayerPop{},
            std::move(name),
            {},
            [fill] {
                auto* page = drive::openScreens().front()->addChild(engine::make<Sheet>(), sheetZ);
                page->setName(sheetName);
                page->setSize(engine::Stage::get().visibleSize());
                page->setColor(sheetColor);
                page->blockTouches();
                fill(*page);
            },
            picturedAfter};
}

std::vector<Entry> entries() {
    std::vector<Entry> all = registry();
    // Numbered screens come first in ascending order, then the sheets; equal keys keep their order
    // of registration.
    std::ranges::stable_sort(all, {}, [](const Entry& entry) { return std::pair(!entry.screen, entry.screen); });
    return all;
}

drive::Problem open(const std::string& screen, const std::string& variant) {
    // The first match wins, so an empty variant takes the earliest registered one. A sheet can't
    // be found by the number 0.
    const auto entry = std::ranges::find_if(registry(), [&](const Entry& candidate) {
        const bool named = screen == candidate.name || (candidate.screen && screen == std::to_string(candidate.screen));
        return named && (variant.empty() || variant == candidate.variant);
    });
    if (entry == registry().end()) return "no such entry in tools/drive/demos/";
    if (drive::openScreens().empty()) return "the app has no main layer";

    fetchProblem.reset();
    if (entry->open) {
        entry->open();
    } else {
        layers().showLayerWithIndex(entry->screen, true);
    }
    // A failed fetch is reported in preference to a screen that didn't open, as it may be the
    // cause.
    if (!fetchProblem && entry->screen && !isOpen(entry->screen)) return entry->name + " did not open";
    return fetchProblem;
}

drive::Problem closeTopmost() {
    const std::vector<BaseLayer*> screens = drive::openScreens();
    // The first screen is the main layer, which is never closed; pops lie above a sheet and so go
    // first.
    if (screens.size() > 1) {
        layers().close(screens.back());
    } else if (engine::Node* page = screens.empty() ? nullptr : screens.front()->childNamed(sheetName)) {
        page->removeFromParent();
    } else {
        return "only the main layer is open";
    }
    return {};
}

}  // namespace demo
