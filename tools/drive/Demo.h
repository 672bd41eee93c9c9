#pragma once

#include <functional>
#include <string>
#include <vector>

#include "api/ZR.h"
#include "base/Json.h"
#include "platform/engine/Layers.h"
#include "tools/drive/Time.h"
#include "ui/LayerMgr.h"

/// The first two members of an Entry, from a screen's class name.
#define DEMO_SCREEN(name) LayerPop_##name, #name

/// What the driver's `open` and the gallery can show. Each file in demos/ lists the entries of one area.
namespace demo {

struct Entry {
    /// 0 for a sheet.
    LayerPop screen{};
    std::string name;
    /// Empty for a screen's usual mode.
    std::string variant;
    /// Opens the screen as an opener would; may be left out for one that needs no setting up.
    std::function<void()> open;
    /// For what shows only for a while: the gallery takes its picture this many seconds after opening, in place of
    /// letting everything run out first.
    double picturedAfter = 0;
};

/// A file's one object of this class registers its entries.
struct Area {
    Area(std::initializer_list<Entry> entries);
};

/// Opens a screen and gives it for setting up. Fetch its data first: fetching lets the screen appear.
template <class Screen>
Screen& show() {
    return *layers().open<Screen>();
}

/// Sends a request with the given callback and requester, and settles. A failure gives an empty document and makes
/// `open` fail.
json::Document fetchWith(const std::function<void(const ApiCompletionCallback&, zr::ZRRef*)>& send);

/// The reply's "data" of a facade method, called without its last three arguments: `fetch(&ZR::get_shop_list, 1, 0,
/// 0)`.
template <class Method, class... Args>
json::Document fetch(Method method, const Args&... args) {
    return fetchWith([&](const ApiCompletionCallback& callback, zr::ZRRef* requester) {
        (ZR::getInstance()->*method)(args..., callback, requester, false);
    });
}

/// A blank page for cells and widgets that no screen shows.
class Sheet : public engine::ColorLayer {
public:
    /// Centres the node below those added before, by the size that it has now, and returns it.
    template <class T>
    T* add(T* node) {
        place(*addChild(node));
        return node;
    }

private:
    void place(engine::Node& node);

    float filled_ = 0;
};

Entry sheet(std::string name, std::function<void(Sheet&)> fill, double picturedAfter = 0);

// For the driver.

/// Screens by number, then sheets.
std::vector<Entry> entries();
/// `screen` is a number or a name. Without a variant, its first entry serves.
drive::Problem open(const std::string& screen, const std::string& variant);
drive::Problem closeTopmost();

}  // namespace demo
